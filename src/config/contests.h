// Contests: when they start, what they change while they run, and what they pay.
#pragma once

#include "config/conf_base.h"
#include "config/geometry.h"

namespace mochi {

NAMED_ENUM(EnumContestType, FLEA = 1);
NAMED_ENUM(EnumContestConditionType, TIME_SINCE_INSTALL = 1, TIME_SINCE_LAST_SESSION, NO_INFINITE_LIVES = 4,
           M3_LEVEL_LESS, M3_LEVEL_MORE, TIME_BETWEEN_CONTEST, WAIT_ANOTHER_CONTEST, WAIT_ROOM);
NAMED_ENUM(EnumModifierType, ADD = 1, SUB);
NAMED_ENUM(EnumModifierTargetType, LIVES = 1);

struct ConfContestCondition : BaseMetaStruct {
  RECORD(ConfContestCondition, BaseMetaStruct);
  EnumContestConditionType type{};
  uint32_t value = 0;     // Seconds or a level number, by `type`.
  std::string str_value;  // The string id of WAIT_ROOM's room.
  uint32_t another_contest_id = 0;
};

struct ConfModifier : BaseMetaStruct {
  RECORD(ConfModifier, BaseMetaStruct);
  EnumModifierType type{};
  EnumModifierTargetType target{};
  uint32_t value = 0;
};

struct ConfContest : ProtoBase {
  RECORD(ConfContest, ProtoBase);
  EnumContestType type{};
  std::vector<ConfContestCondition> conditions;
  std::vector<ConfModifier> modifiers;
  uint32_t duration = 0;  // Seconds; 0 for no limit.
  std::vector<ConfCountable> reward;
};

struct ConfFleaContest : ConfContest {
  RECORD(ConfFleaContest, ConfContest);
  uint32_t fleas_goal = 0;
  Range spawn_on_normal_level;
  Range spawn_on_hard_level;
};

// "@contests/contests_table"
struct ConfContestTable : ProtoBase {
  RECORD(ConfContestTable, ProtoBase);
  std::vector<uint32_t> table;
};

}  // namespace mochi
