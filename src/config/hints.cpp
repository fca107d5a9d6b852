/*
 * Registers the fields of loading pictures and level tips; the tables refer to pictures by id.
 */
#include "config/hints.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfHint, AssetPath(image), need_to_show_hint_bg, position, size, texts);
DEFINE_RECORD(ConfHintsTable, IdOf<ConfHint>(hints), IdOf<ConfHint>(win_hints), IdOf<ConfHint>(loss_hints));
// Despite its name, sprite_asset_name holds a ConfHint's id, not an asset path.
DEFINE_RECORD(ConfLevelHint, level_id, IdOf<ConfHint>(sprite_asset_name));
DEFINE_RECORD(ConfTipArrow, target, pos, angle);
DEFINE_RECORD(ConfTip, level_id, _text, is_on_top, arrow, _text_list);
DEFINE_RECORD(ConfTipsTable, hints, tips);

}  // namespace mochi
