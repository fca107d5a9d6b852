/*
 * Registers the fields of homes, rooms and levelling. Home and room point at each other, a home
 * through `rooms` and a room through `home`, so change both ends together.
 */
#include "config/homes.h"

#include "config/decor.h"
#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ProtoHome, _caption, IdOf<ProtoRoom>(rooms), _caption_list);
DEFINE_RECORD(ConfLevel, xp);
DEFINE_RECORD(ConfQuestDecor, name, IdOf<ProtoStuff>(decor_id), x, y, z, rot, initial);
DEFINE_RECORD(ProtoRoom, _caption, map, AssetPath(template_), image, initial, unlock_time, unlock_price,
              IdOf<ProtoHome>(home), levels, block, decor, wall_looks, floor_looks, _caption_list);
DEFINE_RECORD(ConfLevelReward, star, reward_coin, reward_stock);
DEFINE_RECORD(ProtoLevelingTable, rewards);

}  // namespace mochi
