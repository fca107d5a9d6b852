/*
 * Registers the fields of the match-three records, one list for each record. A field wrapped in
 * IdOf holds the numeric id of another record, and the config headers included here declare the
 * types those ids name.
 */
#include "config/m3_tables.h"

#include "config/conf_base.h"
#include "config/hints.h"
#include "config/m3_level.h"
#include "config/stocks.h"
#include "config/wardrobe.h"
#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfMatchThreeLevel, IdOf<ConfMatchThreeLevelInfo>(config), index, reward_gold, reward_per_move,
              reward_per_star, IdOf<ConfBase>(reward_unlock), complexity);
DEFINE_RECORD(ProtoMachThreeLevelTable, levels);
DEFINE_RECORD(ConfTestLevelsGroup, type, IdOf<ProtoMachThreeLevelTable>(level_table), IdOf<ConfTipsTable>(tips));
DEFINE_RECORD(ConfTestLevelsGroupsTable, default_group, marketing_group);
DEFINE_RECORD(ProtoSpecial, level, description, max_tries, max_wins, npc, show_window_on_start,
              IdOf<ProtoDressable>(dresses), view_button);
DEFINE_RECORD(ConfSpecialSetup, IdOf<ConfBase>(proto_id), condition, weight);
// The record nests itself through one_of and all, so a reward can branch to any depth. The default
// p of 100 in 100 is a certainty; 25 in 100 is one chance in four.
DEFINE_RECORD(ConfReward, p, p_max, IdOf<ProtoStock>(proto_id), amount, amount2, times, one_of, all);

}  // namespace mochi
