/*
 * Fills the offer window from configuration and passes the purchase to billing. Show checks the
 * offer, stores its first item and the success callback, and fills in rewards and texts before the
 * window appears. Buy and ShowHelp are bound by name in Describe. Purchase clicks and successful
 * purchases are reported with the marketing group.
 */
#include "economy/offers/starter_pack_window.h"

#include "analytics/analytics.h"
#include "analytics/marketing_manager.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/reward_item_view.h"
#include "config/billing.h"
#include "economy/billing/billing.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"
#include "ui/text/time_util.h"
#include "ui/window_layer.h"
#include "ui/windows/booster_windows.h"

namespace mochi {
namespace {

constexpr EnumFeaturesForTest kFeature = EnumFeaturesForTest::STARTER_PACK;

// The group name ends the event: for a group named A, a click gives
// game.starter_pack.click_on_purchase_A.
void Report(std::string_view what) {
  Analytics::Send(Format("game.starter_pack.{0}_{1}", what, G::engine->marketing_manager->GetGroupName(kFeature)));
}

}  // namespace

REGISTER_WINDOW(StarterPackWindow, "windows/starter_pack/starter_pack_window");

void StarterPackWindow::Describe(Description<StarterPackWindow>& d) {
  d.Extends<Window>();
  d.Field("discount_label", &StarterPackWindow::discount_label_).Required();
  d.Field("discount", &StarterPackWindow::discount_).Required();
  d.Field("time_label", &StarterPackWindow::time_label_).Required();
  d.Field("purchase_label", &StarterPackWindow::purchase_label_).Required();
  d.Field("reward_views", &StarterPackWindow::reward_views_);
  d.Method("Buy", &StarterPackWindow::Buy);
  d.Method("ShowHelp", &StarterPackWindow::ShowHelp);
}

void StarterPackWindow::Show(const ConfRef<ConfSpecialOffer>& offer_conf, Callback<> on_success_purchase) {
  Error::Verify(!offer_conf->items.empty(), "The special offer {0} has no item", offer_conf->id);
  conf_item_ = offer_conf.Part(offer_conf->items.front());
  on_success_purchase_ = std::move(on_success_purchase);
  // Both helpers read conf_item_, which has to be set by now.
  ShowRewards();
  ShowTexts(offer_conf->duration);
  Window::Show();
}

void StarterPackWindow::ShowTexts(uint32_t offer_duration) {
  purchase_label_->set_text(Billing::GetLocalizedPriceFor(conf_item_->id));
  const TimeParts duration = TimeUtil::FormatTimeToParts(offer_duration, /*blink=*/true);
  // This is the offer's whole duration, written once per showing; the running countdown is on the
  // HUD label.
  time_label_->set_text(Format("{0} {1}!", L::T("Only"), TimeUtil::ToFormattedString(duration)));
  discount_->set_text(std::to_string(conf_item_->profit_percent));
  // The number is the same for all groups; only the word beside it differs.
  const bool is_group_a = G::engine->marketing_manager->GetGroup(kFeature) == EnumMarketingGroup::GROUP_A;
  discount_label_->set_text(is_group_a ? L::T("off") : L::T("profit"));
}

void StarterPackWindow::ShowRewards() {
  const std::vector<ItemAmount>& rewards = conf_item_->reward;
  Error::Verify(rewards.size() <= MAX_REWARDS_COUNT, "There is more rewards in starter pack than expected");
  for (size_t i = 0; i < reward_views_.size(); ++i) {
    // With two rewards and three views, the third view is switched off, which also hides what an
    // earlier showing left in it.
    reward_views_[i]->object()->SetActive(i < rewards.size());
    if (i < rewards.size()) reward_views_[i]->SetReward(rewards[i].proto_id, rewards[i].amount);
  }
}

void StarterPackWindow::Buy() {
  Report("click_on_purchase");
  // The offer may run out, and this window with it, before the store answers.
  Billing::PurchaseProduct(*conf_item_, {NoOwner(), [on_success = on_success_purchase_] {
                                           // This ends the offer and closes the window, so the
                                           // callback is copied into the lambda and nothing after
                                           // it may touch the window.
                                           on_success();
                                           Report("success_purchase");
                                         }});
}

void StarterPackWindow::ShowHelp() { G::windows->ShowWindow<BoostersHelpWindow>(); }

}  // namespace mochi
