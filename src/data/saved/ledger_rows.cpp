/*
 * Defines the records of the ledgers: the rows are value records, while the two states that derive
 * from BaseMetaStruct are full records.
 */
#include "data/saved/ledger_rows.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_VALUE_RECORD(ItemAmount, proto_id, amount);
DEFINE_VALUE_RECORD(DataPending, id, player_id, proto_id, amount, is_received, ctime, restore_plr_id, source, type);
DEFINE_VALUE_RECORD(DataGemsLog, player_id, id, amount, context, proto_id, ctime, balance);
DEFINE_RECORD(DataGemsLogState, next_id, last_saved_id, items);
// Both Optional fields are 0 in a new struct.
DEFINE_RECORD(DataStatsClientConfig, server_offset, reg_stamp, Optional(last_level), Optional(last_stamp));

}  // namespace mochi
