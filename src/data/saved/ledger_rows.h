// State kept outside the world: grants that wait on the server, the diamond log and the statistics client.
#pragma once

#include "data/runtime/record.h"

namespace mochi {

NAMED_ENUM(EnumPendingSource, INSIDER);
NAMED_ENUM(EnumPendingType, STOCK);

// A new ItemAmount counts one item, so setting proto_id alone is enough for a single piece.
struct ItemAmount {
  VALUE_RECORD(ItemAmount);
  uint32_t proto_id = 0;
  uint32_t amount = 1;
};

struct DataPending {
  VALUE_RECORD(DataPending);
  uint32_t id = 0;
  uint32_t player_id = 0;
  uint32_t proto_id = 0;
  uint32_t amount = 0;
  // A flag kept as a number; a new row starts at 0, not received.
  uint32_t is_received = 0;
  uint32_t ctime = 0;
  uint32_t restore_plr_id = 0;
  EnumPendingSource source = EnumPendingSource::INSIDER;
  EnumPendingType type = EnumPendingType::STOCK;
};

struct DataGemsLog {
  VALUE_RECORD(DataGemsLog);
  uint32_t player_id = 0;
  uint32_t id = 0;
  // Signed, unlike balance, so that an entry can take diamonds away as well as add them.
  int32_t amount = 0;
  uint32_t context = 0;
  uint32_t proto_id = 0;
  uint32_t ctime = 0;
  uint32_t balance = 0;
};

// The log's entries together with its two id counters, so that the numbering is kept along with
// the items.
struct DataGemsLogState : BaseMetaStruct {
  RECORD(DataGemsLogState, BaseMetaStruct);
  uint32_t next_id = 0;
  uint32_t last_saved_id = 0;
  std::vector<DataGemsLog> items;
};

struct DataStatsClientConfig : BaseMetaStruct {
  RECORD(DataStatsClientConfig, BaseMetaStruct);
  // Signed, so the offset can go either way.
  int32_t server_offset = 0;
  uint32_t reg_stamp = 0;
  uint32_t last_level = 0;
  uint32_t last_stamp = 0;
};

}  // namespace mochi
