// One match-three level: its board, goals and limit.
#pragma once

#include "config/conf_base.h"
#include "config/geometry.h"
#include "config/m3_enums.h"

namespace mochi {

struct ConfMatchThreeTarget : BaseMetaStruct {
  RECORD(ConfMatchThreeTarget, BaseMetaStruct);
  EnumMatchThreeGoal type = EnumMatchThreeGoal::None;
  int32_t sub_type = -1;  // A colour, stone or creature, by `type`.
  int32_t count = 0;
};

// One cell. A cell without a record does not exist.
struct ConfMatchThreeSlots : BaseMetaStruct {
  RECORD(ConfMatchThreeSlots, BaseMetaStruct);
  // Both parts of `teleport` in a cell that has none. The default, (0, 0), is a real cell.
  static constexpr float kNoTeleport = -2147483648.0f;

  schema::Vec2 position;
  EnumSide gravity = EnumSide::Bottom;
  bool generator = false;
  bool need_to_show_gravity = false;
  schema::Vec2 teleport;
  std::string chip = "SimpleChip";
  int32_t color_id = 0;  // Counts from 1; 0 draws a colour.
  int32_t jelly_level = 0;
  std::string jam;
  std::string block_type;
  int32_t block_level = 0;
  int32_t stone_level = 0;
  int32_t block_color_id = -1;
  EnumSide block_direction = EnumSide::Left;
  std::vector<std::string> tags;
  EnumStone stone_type = EnumStone::Any;
  EnumBlockCreatureRule block_creature_rule = EnumBlockCreatureRule::CAN_BE;
  EnumButterflyBlockType live_block_type = EnumButterflyBlockType::Butterfly;
};

// "@match_three/levels/level_0001" and so on.
struct ConfMatchThreeLevelInfo : ConfBase {
  RECORD(ConfMatchThreeLevelInfo, ConfBase);
  int32_t level = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<int32_t> spawned_colors_ids;       // Empty means all eight.
  std::vector<uint32_t> spawned_colors_weights;  // By colour id; 1 beyond the end.
  float spawn_stone_portion = 0;
  std::vector<EnumStone> spawned_stones;
  EnumRandomType random = EnumRandomType::Plain;
  float entropy = 0.1f;
  EnumLevelLimitation limitation = EnumLevelLimitation::Moves;
  int32_t limit = 30;
  std::vector<ConfMatchThreeTarget> targets;
  int32_t target_sugar_drops_count = 0;
  int32_t sugar_drops_on_field_max = 0;
  float initial_growing_portion = 0;
  float growing_portion = 0;
  int32_t growing_target = 0;
  int32_t growing_generation_options = 0;  // A bit for each growing kind.
  std::vector<ConfMatchThreeSlots> slots;
  std::vector<schema::Vec2> wall_vertical;    // On the left of these cells.
  std::vector<schema::Vec2> wall_horizontal;  // Below these cells.
  float basket_size_multiplier = 1;
};

// An earlier layout. It still loads, but is never played.
struct OldConfMatchThreeLevelInfo : ConfBase {
  RECORD(OldConfMatchThreeLevelInfo, ConfBase);
  int32_t level = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t color_count = 0;
  std::vector<int32_t> colors_id;
  std::vector<EnumStone> stones;
  std::vector<uint32_t> color_weights;
  bool modified_color_target = false;
  int32_t target_color_count = 0;
  int32_t target_sugar_drops_count = 0;
  int32_t sugar_drops_on_field_max = 20;
  float initial_growing_portion = 0;
  float growing_portion = 0;
  int32_t growing_target = 0;
  int32_t growing_generation = 0;
  float stone_portion = 0;
  EnumMatchThreeGoal target = EnumMatchThreeGoal::None;
  EnumButterflyBlockType butterfly_block_type = EnumButterflyBlockType::Butterfly;
  EnumLevelLimitation limitation = EnumLevelLimitation::Moves;
  EnumRandomType random = EnumRandomType::Plain;
  int32_t limit = 30;
  std::vector<int32_t> count_of_each_target_count;
  std::vector<ConfMatchThreeSlots> slots;
  std::vector<schema::Vec2> wall_vertical;
  std::vector<schema::Vec2> wall_horizontal;
  float entropy = 0.1f;
};

}  // namespace mochi
