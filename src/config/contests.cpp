/*
 * Registers the fields of the contest configs with the record system; IdOf marks those that hold
 * another record's id and names the type referred to.
 */
#include "config/contests.h"

#include "config/homes.h"
#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfContestCondition, type, value, IdOf<ProtoRoom>(str_value), IdOf<ConfContest>(another_contest_id));
DEFINE_RECORD(ConfModifier, type, target, value);
DEFINE_RECORD(ConfContest, type, conditions, modifiers, duration, reward);
DEFINE_RECORD(ConfFleaContest, fleas_goal, spawn_on_normal_level, spawn_on_hard_level);
DEFINE_RECORD(ConfContestTable, IdOf<ConfContest>(table));

}  // namespace mochi
