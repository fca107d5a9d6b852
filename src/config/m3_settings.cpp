/*
 * Registers the fields of the rules and tuning shared by match-three levels.
 * ProtoMatchThreeSettings gathers the other records as lists, plus one ConfMatchThreeFeel, while
 * ConfChipPacks stands apart from it.
 */
#include "config/m3_settings.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfCombination, priority, square, vert, horiz, count, power_up, chip_type);
DEFINE_RECORD(ConfChipInfo, name, short_name, content_name, color);
DEFINE_RECORD(ConfBlocker, name, content_name, levels, chip, color, direction, short_name);
DEFINE_RECORD(ConfGoal, id, color, stone, butterfly, AssetPath(template_));
// The radius cannot be negative but the force can, from -10 to 10, so code that uses it must cope
// with either sign and with 0.
DEFINE_RECORD(ConfBomb, chip_type, target_area, Within(explosion_wave_radius, 0, 100),
              Within(explosion_wave_force, -10, 10));
DEFINE_RECORD(ConfBlockButterflyOption, butterfly_type, AssetPath(template_), goal_icon);
DEFINE_RECORD(ConfChipVictoryReward, chip, money);
DEFINE_RECORD(ConfMixInfo, chips);
// The accelerations, top speed and fade start at 0.01 rather than 0 because a zero would stop the
// motion they drive. Delays and the swap may be 0, but last 10 seconds at most. A new field that a
// fall or a wait depends on needs a range here too.
DEFINE_RECORD(ConfMatchThreeFeel, Within(chip_acceleration, 0.01, 1e4),
              Within(chip_acceleration_after_explosion, 0.01, 1e4), Within(chip_max_velocity, 0.01, 1e3),
              Within(impulse_magnitude_fade_multiplier, 0.01, 1e4), Within(chip_ease_t, 0, 10),
              Within(chip_ease_size, -10, 10), Within(delay_after_explosion, 0, 10), chip_explosion_impulse_fade_out,
              Within(swap_duration, 0, 10), slide_to_right_first_probability);
DEFINE_RECORD(ProtoMatchThreeSettings, max_extension, bonus_shots, match_square, required_rainbow_charge,
              max_bomb_charge, bomb_combo_charge, bomb_combo_chargers, _combo_explode_wow_text, combo_explode_wow_sound,
              chip_victory_rewards, feel, bombs, chips, combinations, blockers, mixes, goals, butterflies,
              AssetPath(template_), AssetPath(debug_panel_template), _combo_explode_wow_text_list);
DEFINE_RECORD(ConfChipPacks, pack_1, pack_2, pack_3, pack_4);

}  // namespace mochi
