// A level in the earlier format, for the tools that convert one. It is never played.
#pragma once

#include "config/m3_level.h"
#include "m3/core/level/level_profile.h"

namespace mochi {

struct OldLevelProfile {
  // As LevelProfile's, but an entry without a config is looked up by its index.
  static Ref<LevelProfile> GetLevelProfile(const ConfMatchThreeLevel& entry);

  OldLevelProfile() = default;
  explicit OldLevelProfile(const OldConfMatchThreeLevelInfo& conf);

  int32_t GetNthTarget(size_t index) const { return count_of_each_target_count.at(index); }
  void SetNthTarget(size_t index, int32_t count);

  int32_t level = 0;
  int32_t width = 9;
  int32_t height = 9;
  int32_t color_count = 8;
  std::vector<int32_t> colors_id;
  std::vector<EnumStone> stones{EnumStone::Bowl, EnumStone::Cup, EnumStone::Saucer};
  std::vector<uint32_t> color_weights;
  bool modified_color_target = false;
  int32_t target_color_count = 30;
  int32_t target_sugar_drops_count = 0;
  int32_t sugar_drops_on_field_max = 20;
  float initial_growing_portion = 0;
  float growing_portion = 0;
  int32_t growing_target = 0;
  int32_t growing_generation = 0;
  float stone_portion = 0;
  EnumMatchThreeGoal target = EnumMatchThreeGoal::None;
  std::vector<EnumMatchThreeGoal> additional_targets;
  EnumButterflyBlockType butterfly_block_type = EnumButterflyBlockType::Butterfly;
  EnumLevelLimitation limitation = EnumLevelLimitation::Moves;
  EnumRandomType random = EnumRandomType::Plain;
  int32_t limit = 30;
  std::vector<int32_t> count_of_each_target_count = std::vector<int32_t>(kLeastTargets);
  std::vector<Ref<SlotSettings>> slots;
  std::vector<int2> wall_vertical;
  std::vector<int2> wall_horizontal;
  float entropy = 0.1f;

 private:
  static constexpr size_t kLeastTargets = 8;
};

}  // namespace mochi
