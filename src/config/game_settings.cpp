/*
 * Registers the fields of the global settings, the starting state and the interface locks. The
 * header keeps references as plain numbers; the stock, room and home types they point to are named
 * here.
 */
#include "config/game_settings.h"

#include "config/homes.h"
#include "config/stocks.h"
#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfGameSettings, IdOf<ProtoStock>(diamonds), IdOf<ProtoStock>(money), IdOf<ProtoStock>(stars),
              IdOf<ProtoStock>(lives), IdOf<ProtoStock>(paws), IdOf<ProtoStock>(boosters),
              IdOf<ProtoRoom>(first_location), default_player_names, default_cat_names_m, default_cat_names_f);
DEFINE_RECORD(ConfInitState, stocks, locations, level_index, IdOf<ProtoHome>(homes));
DEFINE_RECORD(ConfUILockItem, name, block);
DEFINE_RECORD(ConfUILockTable, ui_elements);
DEFINE_RECORD(ConfUI, floating_text, level_up);

}  // namespace mochi
