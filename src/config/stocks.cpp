/*
 * Registers the fields that each stock record adds. Those of ProtoStock, such as price and icon,
 * are not repeated for the records derived from it.
 */
#include "config/stocks.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfRewardIcons, icon, locked_icon);
DEFINE_RECORD(ProtoStock, _description, price, icon, reward_icons, _description_list);
DEFINE_RECORD(ProtoUpgrade, xp, block, sell_price);
DEFINE_RECORD(ProtoBooster, _localized_name, AssetPath(template_), locked_icon, condition, _localized_name_list);
DEFINE_RECORD(ProtoValueBooster, value);
DEFINE_RECORD(ProtoInfiniteLife, duration);
// A feed_count of 0 is out of bounds and leaves the default of 4.
DEFINE_RECORD(ProtoFood, satiety, block, reward, is_max_satiety, Within(feed_count, 1, 100), store_icon);

}  // namespace mochi
