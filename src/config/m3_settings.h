// The rules and tuning that all match-three levels share.
#pragma once

#include "config/conf_base.h"
#include "config/m3_enums.h"

namespace mochi {

// Which match makes which bomb.
struct ConfCombination : BaseMetaStruct {
  RECORD(ConfCombination, BaseMetaStruct);
  int32_t priority = 0;  // The lowest is tried first.
  uint32_t square = 0;
  uint32_t vert = 0;
  uint32_t horiz = 0;
  int32_t count = 0;  // Exactly so many chips in a square; at least so many otherwise.
  std::string power_up;
  std::string chip_type = "SimpleChip";
};

struct ConfChipInfo : BaseMetaStruct {
  RECORD(ConfChipInfo, BaseMetaStruct);
  std::string name;
  std::string short_name;
  std::string content_name;  // Empty means `name`.
  uint32_t color = 0;        // Not 0: the kind comes in colours.
};

struct ConfBlocker : BaseMetaStruct {
  RECORD(ConfBlocker, BaseMetaStruct);
  std::string name;
  std::string content_name;
  int32_t levels = 0;
  uint32_t chip = 0;
  uint32_t color = 0;
  uint32_t direction = 0;
  std::string short_name;
};

struct ConfGoal : BaseMetaStruct {
  RECORD(ConfGoal, BaseMetaStruct);
  EnumMatchThreeGoal id = EnumMatchThreeGoal::None;
  EnumColor color = EnumColor::NoColor;
  EnumStone stone = EnumStone::NoStone;
  EnumButterflyBlockType butterfly = EnumButterflyBlockType::NoButterfly;
  std::string template_;
};

struct ConfBomb : BaseMetaStruct {
  RECORD(ConfBomb, BaseMetaStruct);
  std::string chip_type;
  std::vector<std::string> target_area;  // Rows: 'X', in the middle one, is the bomb, and each '1' is hit.
  float explosion_wave_radius = 0;
  float explosion_wave_force = 0;
};

struct ConfBlockButterflyOption : BaseMetaStruct {
  RECORD(ConfBlockButterflyOption, BaseMetaStruct);
  EnumButterflyBlockType butterfly_type = EnumButterflyBlockType::Butterfly;
  std::string template_;
  ConfAtlasItem goal_icon;
};

// Coins for each chip of a kind that is left at a win.
struct ConfChipVictoryReward : BaseMetaStruct {
  RECORD(ConfChipVictoryReward, BaseMetaStruct);
  std::string chip;
  int32_t money = 0;
};

// Two kinds of chip that combine when swapped.
struct ConfMixInfo : BaseMetaStruct {
  RECORD(ConfMixInfo, BaseMetaStruct);
  std::vector<std::string> chips;
};

// Cells and seconds. A chip that did not speed up, or never slowed down from a push, would never land, so those that
// drive a fall or a wait are bounded, and one outside keeps these defaults.
struct ConfMatchThreeFeel : BaseMetaStruct {
  RECORD(ConfMatchThreeFeel, BaseMetaStruct);
  float chip_acceleration = 42;
  float chip_acceleration_after_explosion = 30;
  float chip_max_velocity = 13;
  float impulse_magnitude_fade_multiplier = 7;
  float chip_ease_t = 0;
  float chip_ease_size = 0;
  float delay_after_explosion = 0.1f;
  float chip_explosion_impulse_fade_out = 0;
  float swap_duration = 0.16f;
  float slide_to_right_first_probability = 0;
};

// "@match_three/settings"
struct ProtoMatchThreeSettings : ProtoBase {
  RECORD(ProtoMatchThreeSettings, ProtoBase);
  uint32_t max_extension = 0;  // How often a level may be extended.
  uint32_t bonus_shots = 0;
  uint32_t match_square = 0;
  uint32_t required_rainbow_charge = 0;
  uint32_t max_bomb_charge = 0;
  uint32_t bomb_combo_charge = 0;
  std::vector<std::string> bomb_combo_chargers;
  std::string _combo_explode_wow_text;
  std::string combo_explode_wow_sound;
  std::vector<ConfChipVictoryReward> chip_victory_rewards;
  ConfMatchThreeFeel feel;
  std::vector<ConfBomb> bombs;
  std::vector<ConfChipInfo> chips;
  std::vector<ConfCombination> combinations;
  std::vector<ConfBlocker> blockers;
  std::vector<ConfMixInfo> mixes;
  std::vector<ConfGoal> goals;
  std::vector<ConfBlockButterflyOption> butterflies;
  std::string template_;
  std::string debug_panel_template;
  std::vector<std::string> _combo_explode_wow_text_list;
};

// "@match_three/chip_packs": colour names, grouped for the daily tasks.
struct ConfChipPacks : ProtoBase {
  RECORD(ConfChipPacks, ProtoBase);
  std::vector<std::string> pack_1;
  std::vector<std::string> pack_2;
  std::vector<std::string> pack_3;
  std::vector<std::string> pack_4;
};

}  // namespace mochi
