#include "m3/core/generation/chip_basket_generator.h"

#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip_extensions.h"

namespace mochi {
namespace {

// Of a level's config. A filling costs a count of the colours before it for each colour that it adds, and colours past
// a few for each chip even the board out no further: a multiplier of a billion, or an infinite one, held the game for
// ever.
constexpr float kLargestMultiplier = 16;

float Bounded(float multiplier) {
  if (multiplier >= 0 && multiplier <= kLargestMultiplier) return multiplier;
  const float bounded = multiplier > kLargestMultiplier ? kLargestMultiplier : 0;  // NaN and below 0 ask for none.
  Log::Warn(
      Format("A level asks for a basket of {0} colours for each chip on the board; it takes {1}", multiplier, bounded));
  return bounded;
}

}  // namespace

ChipBasketGenerator::ChipBasketGenerator(Ref<FieldSlots> field_slots, const std::vector<ChipWeight>& goal_chip_weights,
                                         float basket_size_multiplier)
    : goal_chip_weights_(LevelProfileExtensions::ToProportions(goal_chip_weights)),
      field_slots_(std::move(field_slots)),
      basket_size_multiplier_(Bounded(basket_size_multiplier)) {
  FillBasket();
}

int32_t ChipBasketGenerator::GetChipId() {
  if (IsEmpty()) FillBasket();
  // A blast can leave no simple chip to fill it from.
  if (IsEmpty()) return FieldChipGenerator::GetRandom(goal_chip_weights_, 1) - 1;
  const int32_t chip = FindSuitableChip();
  chips_.Remove(chip);
  UpdatePreviousChips(chip);
  return chip;
}

void ChipBasketGenerator::FillBasket() {
  CollectBasket(GetChipsOnField());
  chips_.Shuffle();
  max_repetitive_series_length_ = CountRepetitiveSeriesLength();
}

std::vector<int32_t> ChipBasketGenerator::GetChipsOnField() const {
  std::vector<int32_t> colors;
  for (const Ref<Slot>& slot : field_slots_->GetAliveSlots()) {
    const Ref<Chip> chip = slot->chip();
    if (ChipExtensions::IsSimple(chip) && ChipExtensions::IsColored(chip)) colors.push_back(chip->id);
  }
  return colors;
}

// Each round adds the first colour that, on the board and in the basket together, is not above its share.
void ChipBasketGenerator::CollectBasket(std::vector<int32_t> chips_on_field) {
  const float wanted = chips_on_field.size() * basket_size_multiplier_;
  std::vector<int32_t> all = std::move(chips_on_field);
  while (chips_.Count() < wanted) {
    const auto lacking = std::ranges::find_if(goal_chip_weights_, [&](const ChipWeight& goal) {
      return goal.weight >= static_cast<float>(std::ranges::count(all, goal.id - 1)) / all.size();
    });
    if (lacking == goal_chip_weights_.end()) return;
    chips_.Add(lacking->id - 1);
    all.push_back(lacking->id - 1);
  }
}

int32_t ChipBasketGenerator::CountRepetitiveSeriesLength() const {
  int32_t longest = 0;
  for (int32_t i = 0, run = 0; i < chips_.Count(); ++i) {
    run = i > 0 && chips_[i] == chips_[i - 1] ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  return longest;
}

int32_t ChipBasketGenerator::FindSuitableChip() const {
  const int32_t look_ahead = chips_.Count() >= max_repetitive_series_length_ ? max_repetitive_series_length_ : 0;
  for (int32_t i = 0; i < look_ahead; ++i) {
    if (!previous_chips_.Contains(chips_[i])) return chips_[i];
  }
  return chips_[0];
}

void ChipBasketGenerator::UpdatePreviousChips(int32_t chip) {
  if (previous_chips_.Count() > previous_chips_pool_size) previous_chips_.RemoveAt(0);
  previous_chips_.Add(chip);
}

}  // namespace mochi
