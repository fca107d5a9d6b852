/*
 * Lists the fields of the base records for the record system, marking which are asset paths and
 * which are ids of stock prototypes.
 */
#include "config/conf_base.h"

#include "config/stocks.h"
#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfBase, id, strid);
DEFINE_RECORD(ProtoBase, tags, name);
DEFINE_RECORD(ConfAtlasItem, AssetPath(atlas), item);
DEFINE_RECORD(ConfPrice, IdOf<ProtoStock>(proto_id), amount);
DEFINE_RECORD(ConfCountable, IdOf<ProtoStock>(proto_id), amount);
DEFINE_RECORD(ConfLocalizedString, _str, _str_list);

}  // namespace mochi
