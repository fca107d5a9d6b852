/*
 * Defines the records of contests and special offers. The status of a contest is required; that of
 * an offer is Optional.
 */
#include "data/saved/offer_rows.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_VALUE_RECORD(DataContest, player_id, conf_id, status, start_window_showed, current_progress,
                    Optional(start_time), Optional(start_level), Optional(end_time));
DEFINE_VALUE_RECORD(DataSpecialOffer, player_id, id, conf_id, Optional(status), Optional(activate_timestamp));

}  // namespace mochi
