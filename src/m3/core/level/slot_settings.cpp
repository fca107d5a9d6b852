/*
 * Copies one cell of a level's config into a SlotSettings, and offers two separate repairs of its
 * colour number, both of which change the cell in place.
 */
#include "m3/core/level/slot_settings.h"

#include "config/m3_level.h"
#include "core/containers/collections.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {

SlotSettings::SlotSettings(const ConfMatchThreeSlots& conf)
    : position(int2::From({conf.position.x, conf.position.y})),
      gravity(conf.gravity),
      generator(conf.generator),
      teleport(int2::From({conf.teleport.x, conf.teleport.y})),
      chip(conf.chip),
      color_id(conf.color_id),
      jelly_level(conf.jelly_level),
      jam(conf.jam),
      block_type(conf.block_type),
      block_level(conf.block_level),
      stone_level(conf.stone_level),
      block_color_id(conf.block_color_id),
      block_direction(conf.block_direction),
      tags(conf.tags),
      stone_type(conf.stone_type),
      block_creature_rule(conf.block_creature_rule),
      need_to_show_gravity(conf.need_to_show_gravity),
      live_block_type(conf.live_block_type) {}

void SlotSettingsExtensions::FixNegativeColorId(SlotSettings& cell) {
  // Only a cell that names a chip is changed, from -1 to the 0 of a drawn colour. An empty cell
  // keeps its -1.
  if (!cell.chip.empty() && cell.color_id == -1) cell.color_id = 0;
}

void SlotSettingsExtensions::FixNotSimpleChipColorId(SlotSettings& cell) {
  // The 1 added matches a level's count from 1: the chip type at index 2 gets 3. A name not in the
  // list comes out as 0.
  if (cell.chip != "SimpleChip") cell.color_id = IndexOf(Chip::chipTypes, cell.chip) + 1;
}

}  // namespace mochi
