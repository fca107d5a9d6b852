/*
 * Builds two weighted lists from a level, the colours alone and the colours with growing chips,
 * and draws an id by its weight. A level's colours count from 0 and gain 1 on their way into the
 * lists.
 */
#include "m3/core/generation/field_chip_generator.h"

#include "m3/core/level/level_profile.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {

std::string ChipWeight::ToString() const {
  return ::fmt::format("{}:{}", Chip::chipTypes.at(id - 1), std::round(weight * 100) / 100);
}

std::vector<ChipWeight> LevelProfileExtensions::ToProportions(std::vector<ChipWeight> weights) {
  float sum = 0;
  for (const ChipWeight& chip : weights) sum += chip.weight;
  // Weights 2, 1, 1 become 0.5, 0.25, 0.25. Four weights of 0 become 0.25 each, which avoids a
  // division by 0.
  for (ChipWeight& chip : weights) chip.weight = sum > 0 ? chip.weight / sum : 1.0f / weights.size();
  return weights;
}

int32_t FieldChipGenerator::GetRandom(std::span<const ChipWeight> chips, float total_weight) {
  const float drawn = Random::Float(0, total_weight);
  float sum = 0;
  for (const ChipWeight& chip : chips) {
    sum += chip.weight;
    // With weights 1 and 3, a draw of 0.5 gives the first and 2.5 the second. The strict
    // comparison passes over a leading weight of 0 even on a draw of 0.
    if (drawn < sum) return chip.id;
  }
  return chips.empty() ? 0 : chips.back().id;
}

FieldChipGenerator::FieldChipGenerator(const LevelProfile& profile) {
  std::vector<int32_t> spawned = profile.spawned_colors_ids;
  if (spawned.empty()) {
    spawned.resize(Chip::COUNT_OF_COLORS_TYPES);
    std::iota(spawned.begin(), spawned.end(), 0);
  }
  for (const int32_t color : spawned)
    AddChip({color + 1, static_cast<float>(LevelProfileExtensions::GetColorWeight(profile, color))});
  // Copied before the growing chips are added, which keeps them out of the colour draws.
  colors_ = chips_;
  color_ids_ = chip_ids_;
  total_color_weight_ = total_chip_weight_;

  if (!profile.HasTarget(EnumMatchThreeGoal::Growing) || profile.initial_growing_portion <= 0) return;
  // The average colour weight times the portion: 8 over 4 colours at 0.5 gives 1 for each growing
  // kind.
  const float weight = total_color_weight_ / colors_.size() * profile.initial_growing_portion;
  if (profile.growing_generation_options & EnumGrowingGenertaionOptions::Grow1)
    AddChip({Chip::firstGrowChipIndex + 1, weight});
  if (profile.growing_generation_options & EnumGrowingGenertaionOptions::Grow2)
    AddChip({Chip::secondGrowChipIndex + 1, weight});
}

void FieldChipGenerator::AddChip(ChipWeight chip) {
  chips_.push_back(chip);
  chip_ids_.push_back(chip.id);
  total_chip_weight_ += chip.weight;
}

}  // namespace mochi
