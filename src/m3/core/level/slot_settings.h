// What a level puts on one cell.
#pragma once

#include <string>
#include <vector>

#include "config/m3_enums.h"
#include "core/prelude.h"
#include "m3/core/grid/int2.h"

namespace mochi {

struct ConfMatchThreeSlots;

class SlotSettings : public Object {
 public:
  SlotSettings() = default;
  explicit SlotSettings(const ConfMatchThreeSlots& conf);

  Ref<SlotSettings> GetClone() const { return New<SlotSettings>(*this); }

  int2 position;
  EnumSide gravity = EnumSide::Bottom;
  bool generator = false;
  int2 teleport = int2::Null;
  std::string chip;
  // In a level it counts from 1, with 0 for "draw one". The first fill turns it into a chip's id, which counts from 0.
  int32_t color_id = 0;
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
  bool need_to_show_gravity = false;
  EnumButterflyBlockType live_block_type = EnumButterflyBlockType::NoButterfly;
};

namespace SlotSettingsExtensions {

inline bool HasBlock(const SlotSettings& cell) { return !cell.block_type.empty(); }
void FixNegativeColorId(SlotSettings& cell);
// A growing chip gets the id of its stage, and any other kind but the simple one draws a colour.
void FixNotSimpleChipColorId(SlotSettings& cell);

}  // namespace SlotSettingsExtensions
}  // namespace mochi
