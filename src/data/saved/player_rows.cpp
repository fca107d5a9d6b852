/*
 * Defines the records of the player's own rows, with the Optional fields marked one by one.
 */
#include "data/saved/player_rows.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_VALUE_RECORD(DataPlayer, id, location_id, level, last_life_regen_time, version, reg_time, fb_id,
                    Optional(platform), Optional(ext_id), Optional(infinite_m3_life_until),
                    Optional(last_session_stamp), Optional(login_stamp), Optional(is_banned), Optional(name));
DEFINE_VALUE_RECORD(DataStock, player_id, id, amount, Optional(proto_id));
DEFINE_VALUE_RECORD(DataLimit, player_id, id, arg, value, mtime, Optional(limit_id));
// The id is Optional but the name is not: the id is the name's hash, so the name is enough to work
// it out again.
DEFINE_VALUE_RECORD(DataVar, player_id, Optional(id), value, str_value, name);
DEFINE_VALUE_RECORD(DataMatchThreeResult, player_id, table_id, level_id, points, times_played, times_won,
                    times_played_before_win);

}  // namespace mochi
