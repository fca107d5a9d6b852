/*
 * Shows a billing pack as a card and takes its purchase from the tap to the window that lists what
 * was bought. Setup ties the buy button to a SupermarketItem and copies the pack's price, icon and
 * texts into the card once. The tap goes through the item to Billing, whose success callback opens
 * the window. Nothing here grants the rewards.
 */
#include "economy/supermarket/supermarket_item.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "config/game_settings.h"
#include "config/stocks.h"
#include "config/store/extensible_configs.h"
#include "economy/billing/billing.h"
#include "economy/supermarket/supermarket_rewards.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"
#include "ui/ui.h"
#include "ui/window_layer.h"
#include "ui/windows/purchased_gems_window.h"

namespace mochi {

REGISTER_COMPONENT(SupermarketDefaultItemView);
REGISTER_COMPONENT(SupermarketBigItemView);

std::string SupermarketItem::GetPrice() const { return Billing::GetLocalizedPriceFor(proto->id); }

uint32_t SupermarketItem::GetDiamondsCount() const {
  // Only the first entry for diamonds counts; amounts are not added up if a pack lists them twice.
  const auto diamonds = std::ranges::find(proto->reward, G::engine->settings->diamonds, &ItemAmount::proto_id);
  return diamonds == proto->reward.end() ? 0 : diamonds->amount;
}

bool SupermarketItem::IsRewardDiamond(size_t index) const {
  return index < proto->reward.size() && proto->reward[index].proto_id == G::engine->settings->diamonds;
}

// The part after the last dot: "shop.gems.small" gives "small". Without a dot rfind returns npos,
// and adding 1 wraps it to 0, so the whole id is kept.
std::string SupermarketItem::item_name() const { return proto->id.substr(proto->id.rfind('.') + 1); }

void SupermarketItem::OnItemClick() {
  // Sent before the purchase starts, so it counts taps that end without a purchase too.
  Analytics::Send("game.supermarket.click_on_buy." + item_name());
  Billing::PurchaseProduct(*proto, {KeepAlive(this), &SupermarketItem::OnSuccessPurchase});
}

void SupermarketItem::OnSuccessPurchase() {
  Analytics::Send("game.supermarket.buy." + item_name());
  G::windows->ShowWindow<PurchasedGemsWindow>()->Init(proto->title(), proto->reward, proto->icon_big);
}

void SupermarketItemView::Describe(Description<SupermarketItemView>& d) {
  d.Field("buy", &SupermarketItemView::buy_).Required();
  d.Field("btn_text", &SupermarketItemView::btn_text_).Required();
  d.Field("mask", &SupermarketItemView::mask_).Required();
}

void SupermarketItemView::Setup(const Ref<SupermarketItem>& model) {
  // The view keeps no reference to the model; this subscription is what holds it. A second Setup
  // would add a second one, and a single tap would then start two purchases.
  buy_->on_click.Subscribe(KeepAlive(model), &SupermarketItem::OnItemClick);
  btn_text_->set_text(model->GetPrice());
  UI::SetIcon(mask_, model->proto->icon, /*set_native_size=*/true);
  mask_->owner().set_local_scale({Vec2(model->proto->icon_delta_scale), 1});
}

void SupermarketDefaultItemView::Describe(Description<SupermarketDefaultItemView>& d) {
  using Self = SupermarketDefaultItemView;
  d.Extends<SupermarketItemView>();
  d.Field("title", &Self::title_).Required();
  d.Field("count", &Self::count_).Required();
  d.Field("default_title_diamond", &Self::default_title_diamond_).Required();
  d.Field("title_with_bonus", &Self::title_with_bonus_).Required();
  d.Field("old_count", &Self::old_count_).Required();
  d.Field("new_count", &Self::new_count_).Required();
  d.Field("bonus_title_diamond", &Self::bonus_title_diamond_).Required();
  d.Field("bonus_sticker", &Self::bonus_sticker_).Required();
  d.Field("bonus_text", &Self::bonus_text_).Required();
}

void SupermarketDefaultItemView::Setup(const Ref<SupermarketItem>& model) {
  SupermarketItemView::Setup(model);
  const ConfBillingItem& item = *model->proto;
  // The card carries two complete titles, one plain and one with the old and new counts. Both get
  // their texts below, and this flag decides which of them is seen, so a percent of 0 leaves its
  // "+0%" hidden.
  const bool has_bonus = item.profit_percent > 0;
  title_->SetActive(!has_bonus);
  title_with_bonus_->SetActive(has_bonus);
  bonus_sticker_->SetActive(has_bonus);
  // The window uses this card for packs with fewer than two rewards, so the first one decides. An
  // empty pack shows no diamond.
  default_title_diamond_->SetActive(model->IsRewardDiamond(0));
  bonus_title_diamond_->SetActive(model->IsRewardDiamond(0));

  count_->set_text(item.title());
  new_count_->set_text(item.title());
  old_count_->set_text(item.old_title());
  bonus_text_->set_text(L::T(Format("+{0}%", item.profit_percent)));
}

void SupermarketBigItemView::Describe(Description<SupermarketBigItemView>& d) {
  d.Extends<SupermarketItemView>();
  d.Field("diamonds_count", &SupermarketBigItemView::diamonds_count_).Required();
  d.Field("tape_tf", &SupermarketBigItemView::tape_tf_).Required();
  d.Field("rewards_list", &SupermarketBigItemView::rewards_list_).Required();
}

void SupermarketBigItemView::Setup(const Ref<SupermarketItem>& model) {
  SupermarketItemView::Setup(model);
  tape_tf_->set_text(model->proto->title());
  // Searches the whole reward list, so diamonds past the limit of the loop below still show in
  // this number.
  diamonds_count_->set_text(std::to_string(model->GetDiamondsCount()));
  const std::vector<ItemAmount>& rewards = model->proto->reward;
  // The limit applies to positions in the list, before diamonds are skipped: of seven rewards with
  // diamonds first, positions 1 to 4 get a view, which makes four and not five.
  for (size_t i = 0; i < std::min(rewards.size(), MAX_REWARD_COUNT); ++i) {
    if (model->IsRewardDiamond(i)) continue;
    rewards_list_->InstantiateRewardView(*Engine::conf().Get<ProtoStock>(rewards[i].proto_id), rewards[i].amount);
  }
}

}  // namespace mochi
