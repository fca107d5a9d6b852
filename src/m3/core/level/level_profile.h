// One level as it is played: its cells, what falls into them, its goals and its limit.
#pragma once

#include <vector>

#include "m3/core/level/slot_settings.h"

namespace mochi {

struct ConfMatchThreeLevel;
struct ConfMatchThreeLevelInfo;

// Bits of LevelProfile::growing_generation_options.
enum EnumGrowingGenertaionOptions : int32_t { Grow1 = 1, Grow2 = 2 };

struct LevelProfileTarget {
  bool operator==(const LevelProfileTarget&) const = default;

  EnumMatchThreeGoal type = EnumMatchThreeGoal::None;
  int32_t sub_type = -1;  // A colour, stone or creature, by `type`.
  int32_t count = 0;
};

class LevelProfile : public Object {
 public:
  static constexpr uint32_t DEFAULT_COLOR_WEIGHT = 1;
  static constexpr int MAX_SIZE = 12;
  static constexpr int MAX_TARGETS_COUNT = 3;

  // Of the level being played, or last played.
  [[clang::no_destroy]] static inline Ref<LevelProfile> main;

  // Its number is the entry's index, whatever the level's own record says.
  static Ref<LevelProfile> GetLevelProfile(const ConfMatchThreeLevel& entry);

  LevelProfile() = default;
  explicit LevelProfile(const ConfMatchThreeLevelInfo& conf);

  bool HasTarget(EnumMatchThreeGoal type) const;
  bool HasTargetSubType(EnumMatchThreeGoal type, int32_t sub_type) const { return IndexOfTarget(type, sub_type) >= 0; }
  // 0 without such a goal.
  int32_t GetTargetCount(EnumMatchThreeGoal type, int32_t sub_type) const;
  int32_t GetNthColorTarget(int32_t color) const { return GetTargetCount(EnumMatchThreeGoal::Color, color); }
  int32_t GetNthStoneTarget(EnumStone stone) const {
    return GetTargetCount(EnumMatchThreeGoal::Stone, static_cast<int32_t>(stone));
  }

  EnumMatchThreeGoal GetTargetType(int index) const { return targets.at(index).type; }
  int32_t GetTargetSubType(int index) const { return targets.at(index).sub_type; }
  int32_t GetTargetCount(int index) const { return targets.at(index).count; }

  // Each resets what follows it in the goal.
  void SetTargetType(int index, EnumMatchThreeGoal type) { targets.at(index) = {type}; }
  void SetTargetSubType(int index, int32_t sub_type) { targets.at(index) = {GetTargetType(index), sub_type}; }
  void SetTargetCount(int index, int32_t count) { targets.at(index).count = count; }
  void SetTargetCount(EnumMatchThreeGoal type, int32_t sub_type, int32_t count);

  int32_t level = 0;
  int32_t width = 9;
  int32_t height = 9;
  std::vector<int32_t> spawned_colors_ids;       // Empty means all eight.
  std::vector<uint32_t> spawned_colors_weights;  // By colour id.
  float spawn_stone_portion = 0;
  std::vector<EnumStone> spawned_stones{EnumStone::Bowl, EnumStone::Cup, EnumStone::Saucer};
  EnumRandomType random = EnumRandomType::Plain;
  float entropy = 0.1f;
  EnumLevelLimitation limitation = EnumLevelLimitation::Moves;
  int32_t limit = 30;
  std::vector<LevelProfileTarget> targets;
  int32_t target_sugar_drops_count = 0;
  int32_t sugar_drops_on_field_max = 20;
  float growing_portion = 0;
  float initial_growing_portion = 0;
  int32_t growing_target = 0;
  int32_t growing_generation_options = 0;
  std::vector<Ref<SlotSettings>> slots;  // A place without one is a hole.
  std::vector<int2> wall_vertical;       // On the left of these cells.
  std::vector<int2> wall_horizontal;     // Below these cells.
  float basket_size_multiplier = 0;

 private:
  int IndexOfTarget(EnumMatchThreeGoal type, int32_t sub_type) const;
};

namespace LevelProfileExtensions {

uint32_t GetColorWeight(const LevelProfile& profile, int32_t color_index);
void SetColorWeight(LevelProfile& profile, int32_t color_index, uint32_t weight);

}  // namespace LevelProfileExtensions

namespace EnumMatchThreeGoalExtensions {

// False for the kinds that a level may list once for each sub-type.
bool IsGoalMustBeUnique(EnumMatchThreeGoal goal);

}  // namespace EnumMatchThreeGoalExtensions
}  // namespace mochi
