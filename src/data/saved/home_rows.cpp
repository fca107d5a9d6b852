/*
 * Defines the records of the home's rows. An Optional field need not come last: in DataStuff look
 * is Optional, while quest_id after it is not. DataCoveredDecor and DataNewItem have no Optional
 * field.
 */
#include "data/saved/home_rows.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_VALUE_RECORD(DataStuff, player_id, id, proto_id, location_id, x, y, z, scale, rotation, parent_id,
                    Optional(look), quest_id);
DEFINE_VALUE_RECORD(DataCoveredDecor, player_id, id, proto_id, location_id, x, y, z, scale_x, scale_y, scale_z,
                    rotate_x, rotate_y, rotate_z, unlock_timestamp);
DEFINE_VALUE_RECORD(DataLocation, player_id, proto_id, xp, unlock_time, opened, Optional(visited), Optional(floor_look),
                    Optional(wall_look));
DEFINE_VALUE_RECORD(DataNewItem, player_id, proto_id, category);

}  // namespace mochi
