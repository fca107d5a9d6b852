/*
 * Adds a small view under the list's object for each reward it is handed. The stock's class picks
 * the template: infinite life gets a time and keeps the template's own icon, while the rest get
 * the stock's icon and a count such as "x3". Views are only added, so showing another pack needs a
 * new list.
 */
#include "economy/supermarket/supermarket_rewards.h"

#include "config/stocks.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "ui/object_templates.h"
#include "ui/text/l.h"
#include "ui/ui.h"

namespace mochi {
namespace {

std::string InfiniteLifeTime(uint32_t amount) {
  // Widened before the multiplication, so that a large amount can't overflow 32 bits.
  const uint64_t minutes = uint64_t{amount} * 30;
  // Only whole hours are shown as hours: 4 is 120 minutes and reads as 2 hours, while 3 stays at
  // 90 minutes.
  return minutes % 60 == 0 ? std::to_string(minutes / 60) + L::T(" hour") : std::to_string(minutes) + L::T(" min");
}

}  // namespace

REGISTER_COMPONENT(SupermarketRewardView);
REGISTER_COMPONENT(SupermarketRewardsList);

void SupermarketRewardView::Describe(Description<SupermarketRewardView>& d) {
  d.Field("icon", &SupermarketRewardView::icon).Required();
  d.Field("count", &SupermarketRewardView::count).Required();
}

void SupermarketRewardsList::Describe(Description<SupermarketRewardsList>& d) {
  d.Field("booster_reward", &SupermarketRewardsList::booster_reward_).Required();
  d.Field("infinite_live_reward", &SupermarketRewardsList::infinite_live_reward_).Required();
}

void SupermarketRewardsList::InstantiateRewardView(const ProtoStock& reward, uint32_t amount) {
  if (dynamic_cast<const ProtoInfiniteLife*>(&reward)) {
    ObjectTemplates::New<SupermarketRewardView>(infinite_live_reward_, object())
        ->count->set_text(InfiniteLifeTime(amount));
    return;
  }
  const auto view = ObjectTemplates::New<SupermarketRewardView>(booster_reward_, object());
  UI::SetIcon(view->icon, reward);
  view->count->set_text("x" + std::to_string(amount));
}

}  // namespace mochi
