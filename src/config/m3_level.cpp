/*
 * Registers the fields of a match-three level: its targets, its cells and the level itself, in the
 * current layout and an earlier one. Both layouts hold their cells as ConfMatchThreeSlots, so a
 * change to that record reaches both.
 */
#include "config/m3_level.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfMatchThreeTarget, type, sub_type, count);
DEFINE_RECORD(ConfMatchThreeSlots, position, gravity, generator, need_to_show_gravity, teleport, chip, color_id,
              jelly_level, jam, block_type, block_level, stone_level, block_color_id, block_direction, tags, stone_type,
              block_creature_rule, live_block_type);
// `limit` counts moves or time, by `limitation`, and its range of 1 to 999 rules out a level that
// is over before it starts; the default of 30 lies inside.
DEFINE_RECORD(ConfMatchThreeLevelInfo, level, width, height, spawned_colors_ids, spawned_colors_weights,
              spawn_stone_portion, spawned_stones, random, entropy, limitation, Within(limit, 1, 999), targets,
              target_sugar_drops_count, sugar_drops_on_field_max, initial_growing_portion, growing_portion,
              growing_target, growing_generation_options, slots, wall_vertical, wall_horizontal,
              basket_size_multiplier);
DEFINE_RECORD(OldConfMatchThreeLevelInfo, level, width, height, color_count, colors_id, stones, color_weights,
              modified_color_target, target_color_count, target_sugar_drops_count, sugar_drops_on_field_max,
              initial_growing_portion, growing_portion, growing_target, growing_generation, stone_portion, target,
              butterfly_block_type, limitation, random, Within(limit, 1, 999), count_of_each_target_count, slots,
              wall_vertical, wall_horizontal, entropy);

}  // namespace mochi
