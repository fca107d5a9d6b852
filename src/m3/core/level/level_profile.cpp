/*
 * Turns a level's loaded config record into the LevelProfile that the rest of the game reads, and
 * answers lookups on its goals and colour weights. The constructor copies the plain fields, then
 * converts the goals, cells and walls one by one, with a new SlotSettings for each cell. Lookups
 * by goal type and sub-type go through IndexOfTarget, whose -1 stands for a missing goal. The
 * weight helpers treat an absent weight as the default.
 */
#include "m3/core/level/level_profile.h"

#include "config/m3_level.h"
#include "config/m3_tables.h"
#include "m3/core/settings/config.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {

Ref<LevelProfile> LevelProfile::GetLevelProfile(const ConfMatchThreeLevel& entry) {
  const auto profile = New<LevelProfile>(*Config::LoadLevelConfig(entry.config));
  // Must follow the construction, which has just put the record's own number here.
  profile->level = entry.index;
  return profile;
}

LevelProfile::LevelProfile(const ConfMatchThreeLevelInfo& conf)
    : level(conf.level),
      width(conf.width),
      height(conf.height),
      spawned_colors_ids(conf.spawned_colors_ids),
      spawned_colors_weights(conf.spawned_colors_weights),
      spawn_stone_portion(conf.spawn_stone_portion),
      spawned_stones(conf.spawned_stones),
      random(conf.random),
      entropy(conf.entropy),
      limitation(conf.limitation),
      limit(conf.limit),
      target_sugar_drops_count(conf.target_sugar_drops_count),
      sugar_drops_on_field_max(conf.sugar_drops_on_field_max),
      growing_portion(conf.growing_portion),
      initial_growing_portion(conf.initial_growing_portion),
      growing_target(conf.growing_target),
      growing_generation_options(conf.growing_generation_options),
      basket_size_multiplier(conf.basket_size_multiplier) {
  // The order of the config is kept, because the index-based getters and setters address goals by
  // position.
  for (const ConfMatchThreeTarget& target : conf.targets)
    targets.push_back({target.type, target.sub_type, target.count});
  for (const ConfMatchThreeSlots& cell : conf.slots) slots.push_back(New<SlotSettings>(cell));
  for (const auto& wall : conf.wall_vertical) wall_vertical.push_back(int2::From({wall.x, wall.y}));
  for (const auto& wall : conf.wall_horizontal) wall_horizontal.push_back(int2::From({wall.x, wall.y}));
}

// Compares the type alone, so a goal of any sub-type will do.
bool LevelProfile::HasTarget(EnumMatchThreeGoal type) const {
  return std::ranges::find(targets, type, &LevelProfileTarget::type) != targets.end();
}

int LevelProfile::IndexOfTarget(EnumMatchThreeGoal type, int32_t sub_type) const {
  for (int i = 0; i < std::ssize(targets); ++i) {
    if (targets[i].type == type && targets[i].sub_type == sub_type) return i;
  }
  return -1;
}

int32_t LevelProfile::GetTargetCount(EnumMatchThreeGoal type, int32_t sub_type) const {
  const int index = IndexOfTarget(type, sub_type);
  return index < 0 ? 0 : GetTargetCount(index);
}

// Changes only a goal that is already listed; for a missing one nothing is added.
void LevelProfile::SetTargetCount(EnumMatchThreeGoal type, int32_t sub_type, int32_t count) {
  if (const int index = IndexOfTarget(type, sub_type); index >= 0) SetTargetCount(index, count);
}

uint32_t LevelProfileExtensions::GetColorWeight(const LevelProfile& profile, int32_t color_index) {
  const auto& weights = profile.spawned_colors_weights;
  return color_index >= 0 && color_index < std::ssize(weights) ? weights[color_index]
                                                               : LevelProfile::DEFAULT_COLOR_WEIGHT;
}

void LevelProfileExtensions::SetColorWeight(LevelProfile& profile, int32_t color_index, uint32_t weight) {
  auto& weights = profile.spawned_colors_weights;
  // Filling the list first keeps the other colours at their default: setting colour 2 to 5 on an
  // empty list gives 1, 1, 5, 1 and so on. A list that already has entries is not lengthened, so
  // an index past its end is logged and dropped.
  if (weights.empty()) weights.assign(Chip::COUNT_OF_COLORS_TYPES, LevelProfile::DEFAULT_COLOR_WEIGHT);
  if (color_index < 0 || color_index >= std::ssize(weights)) {
    return Log::Errorf("Unable save color weight: invalid color index {0}", color_index);
  }
  weights[color_index] = weight;
}

bool EnumMatchThreeGoalExtensions::IsGoalMustBeUnique(EnumMatchThreeGoal goal) {
  using enum EnumMatchThreeGoal;
  // The four kinds named here may repeat with different sub-types. Everything else, None included,
  // counts as unique.
  return goal != Color && goal != ColorBlock && goal != Stone && goal != ButterflyBlock;
}

}  // namespace mochi
