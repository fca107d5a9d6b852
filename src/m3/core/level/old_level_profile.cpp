/*
 * Copies a level record of the earlier format into a plain structure, and loads the level of an
 * entry as a current LevelProfile. An entry that names a config goes straight to
 * LevelProfile::GetLevelProfile, and one without gets its config path built from its index. The
 * two parts are independent: the loader never creates an OldLevelProfile.
 */
#include "m3/core/level/old_level_profile.h"

#include "config/m3_tables.h"
#include "m3/core/settings/config.h"

namespace mochi {

Ref<LevelProfile> OldLevelProfile::GetLevelProfile(const ConfMatchThreeLevel& entry) {
  if (entry.config != 0) return LevelProfile::GetLevelProfile(entry);
  // The index is padded to at least four digits, so 7 loads level_0007 and 12345 loads
  // level_12345.
  const auto profile =
      New<LevelProfile>(*Config::LoadLevelConfig(::fmt::format("@match_three/levels/level_{:04}", entry.index)));
  profile->level = entry.index;
  return profile;
}

OldLevelProfile::OldLevelProfile(const OldConfMatchThreeLevelInfo& conf)
    : level(conf.level),
      width(conf.width),
      height(conf.height),
      color_count(conf.color_count),
      colors_id(conf.colors_id),
      stones(conf.stones),
      color_weights(conf.color_weights),
      modified_color_target(conf.modified_color_target),
      target_color_count(conf.target_color_count),
      target_sugar_drops_count(conf.target_sugar_drops_count),
      sugar_drops_on_field_max(conf.sugar_drops_on_field_max),
      initial_growing_portion(conf.initial_growing_portion),
      growing_portion(conf.growing_portion),
      growing_target(conf.growing_target),
      growing_generation(conf.growing_generation),
      stone_portion(conf.stone_portion),
      target(conf.target),
      butterfly_block_type(conf.butterfly_block_type),
      limitation(conf.limitation),
      random(conf.random),
      limit(conf.limit),
      count_of_each_target_count(conf.count_of_each_target_count),
      entropy(conf.entropy) {
  for (const ConfMatchThreeSlots& cell : conf.slots) slots.push_back(New<SlotSettings>(cell));
  for (const auto& wall : conf.wall_vertical) wall_vertical.push_back(int2::From({wall.x, wall.y}));
  for (const auto& wall : conf.wall_horizontal) wall_horizontal.push_back(int2::From({wall.x, wall.y}));
}

void OldLevelProfile::SetNthTarget(size_t index, int32_t count) {
  // Grows the list when needed and never shrinks it, with at least kLeastTargets places. With 8
  // counts, setting index 9 makes 10, and index 8 is filled with 0.
  count_of_each_target_count.resize(std::max({count_of_each_target_count.size(), index + 1, kLeastTargets}));
  count_of_each_target_count[index] = count;
}

}  // namespace mochi
