// Which match-three level comes next, and on what terms.
#pragma once

#include "config/conditions.h"
#include "config/conf_base.h"

namespace mochi {

NAMED_ENUM(EnumLevelComplexity, NORMAL, HARD);
NAMED_ENUM(EnumMarketingGroup, NO_GROUP = -1, GROUP_A, GROUP_B, GROUP_C);

struct ConfMatchThreeLevel : BaseMetaStruct {
  RECORD(ConfMatchThreeLevel, BaseMetaStruct);
  uint32_t config = 0;
  int32_t index = 0;  // The level's number, from 1.
  uint32_t reward_gold = 0;
  uint32_t reward_per_move = 10;
  uint32_t reward_per_star = 20;
  std::vector<uint32_t> reward_unlock;
  EnumLevelComplexity complexity = EnumLevelComplexity::NORMAL;
};

// The class id is a hash of the name, so the spelling has to stay.
struct ProtoMachThreeLevelTable : ProtoBase {
  RECORD(ProtoMachThreeLevelTable, ProtoBase);
  std::vector<ConfMatchThreeLevel> levels;
};

struct ConfTestLevelsGroup : BaseMetaStruct {
  RECORD(ConfTestLevelsGroup, BaseMetaStruct);
  EnumMarketingGroup type = EnumMarketingGroup::GROUP_A;
  uint32_t level_table = 0;
  uint32_t tips = 0;
};

// "@match_three/levels_group_table"
struct ConfTestLevelsGroupsTable : ProtoBase {
  RECORD(ConfTestLevelsGroupsTable, ProtoBase);
  ConfTestLevelsGroup default_group;
  std::vector<ConfTestLevelsGroup> marketing_group;
};

// A level outside the tables, which unlocks dresses.
struct ProtoSpecial : ProtoBase {
  RECORD(ProtoSpecial, ProtoBase);
  ConfMatchThreeLevel level;
  std::string description;
  int32_t max_tries = -1;
  int32_t max_wins = 1;
  std::string npc;
  int32_t show_window_on_start = 1;
  std::vector<uint32_t> dresses;
  std::string view_button = "screen/in_room/special_view";
};

struct ConfSpecialSetup : BaseMetaStruct {
  RECORD(ConfSpecialSetup, BaseMetaStruct);
  uint32_t proto_id = 0;
  ConfCondition condition;
  uint32_t weight = 1;
};

// A tree of rewards, each with a chance of `p` in `p_max`.
struct ConfReward : BaseMetaStruct {
  RECORD(ConfReward, BaseMetaStruct);
  uint32_t p = 100;
  uint32_t p_max = 100;
  uint32_t proto_id = 0;
  uint32_t amount = 1;
  uint32_t amount2 = 0;
  uint32_t times = 1;
  std::vector<ConfReward> one_of;
  std::vector<ConfReward> all;
};

}  // namespace mochi
