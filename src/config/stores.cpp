/*
 * Registers the fields of the purchase and store records; IdOf ties a plain uint32_t to the record
 * type that its id refers to, such as ProtoStock for `money`.
 */
#include "config/stores.h"

#include "config/stocks.h"
#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfPurchase, IdOf<ProtoStock>(money), price, amount, IdOf<ProtoStock>(proto_id));
DEFINE_RECORD(ConfStagePurchase, IdOf<ProtoStock>(money), price, amount, IdOf<ProtoStock>(proto_id));
DEFINE_RECORD(ProtoFoodStore, food, _max_satiety_help_note, _max_satiety_help_note_list);
DEFINE_RECORD(ProtoMatchThreeStore, field, start_window, out_of_moves, out_of_time,
              IdOf<ProtoBooster>(charged_booster));

}  // namespace mochi
