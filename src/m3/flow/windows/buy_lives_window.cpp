/*
 * Offers two purchases and grants lives when one succeeds. The test group decides both the price
 * drawn on a button and the route a click takes, through billing or through the game's own
 * purchases, and both routes end in OnBought. A token given to Show is held until the window
 * hides, and its presence is what makes a purchase start a level.
 */
#include "m3/flow/windows/buy_lives_window.h"

#include "analytics/analytics.h"
#include "analytics/marketing_manager.h"
#include "app/engine.h"
#include "app/g.h"
#include "economy/billing/billing.h"
#include "economy/purchases/purchases.h"
#include "engine/ui/controls/button.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "ui/text/l.h"
#include "ui/ui.h"
#include "ui/widgets/price.h"

namespace mochi {
namespace {

Lives& lives() { return *G::engine->m3->lives; }

// Asked afresh when prices are drawn and again on a click, so the price shown matches the charge
// as long as the group stays the same in between.
bool PaysRealMoney() {
  return G::engine->marketing_manager->GetGroup(EnumFeaturesForTest::BUY_LIVES) != EnumMarketingGroup::GROUP_A;
}

}  // namespace

REGISTER_WINDOW(BuyLivesWindow, "windows/buy_lives/buy_lives");

void BuyLivesWindow::Describe(Description<BuyLivesWindow>& d) {
  d.Extends<Window>();
  d.Field("btn_one_live", &BuyLivesWindow::btn_one_live_).Required();
  d.Field("btn_max_lives", &BuyLivesWindow::btn_max_lives_).Required();
}

void BuyLivesWindow::Show(const Ref<MatchThreePlayToken>& token) {
  // Stored before the window shows, and replaced on each Show, so a null token clears what an
  // earlier one left.
  play_token_ = token;
  Window::Show();
}

void BuyLivesWindow::OnInitialize() {
  UI::SetText(object(), "max_lives_label", L::T("Up to {0}", lives().GetMaxLives()));
  SetupPriceAndButton(Offer::OneLife, *btn_one_live_);
  SetupPriceAndButton(Offer::Refill, *btn_max_lives_);
}

void BuyLivesWindow::SetupPriceAndButton(Offer offer, Button& button) {
  const Ref<Price> price = button.GetComponent<Price>();
  PaysRealMoney() ? price->SetPrice(BillingItemOf(offer)) : price->SetPrice(PurchaseOf(offer));
  // The offer is captured by value, which lets both buttons share one handler.
  button.on_click.Subscribe(this, [this, offer] { Buy(offer); });
}

void BuyLivesWindow::Buy(Offer offer) {
  // The store may answer when the window is gone, and the lives are owed all the same.
  const Callback<> on_success(NoOwner(), [self = Ref(this), offer] { self->OnBought(offer); });
  if (PaysRealMoney()) {
    Billing::PurchaseProduct(BillingItemOf(offer), on_success);
  } else {
    SingleItemPurchase purchase = SingleItemPurchase::FromConf(PurchaseOf(offer));
    purchase.on_success = on_success;
    G::engine->purchases->Add(purchase, EnumPurchaseCategory::Lives);
  }
  // Counts clicks, whatever becomes of the purchase. OnBought reports the successes.
  Report("click_on_purchase", offer);
}

void BuyLivesWindow::OnBought(Offer offer) {
  offer == Offer::OneLife ? lives().RestoreLives(1) : lives().RestoreToMax();
  // Comes before Close, because OnHide drops the token. If the window was hidden before the store
  // answered, the token is already null: the lives are granted and no level starts.
  if (play_token_) G::engine->m3->Play(play_token_->Clone());
  if (!is_closed()) Close();
  Report("success_purchase", offer);
}

const ConfPurchase& BuyLivesWindow::PurchaseOf(Offer offer) {
  return offer == Offer::OneLife ? lives().GetOneLivePurchase() : lives().GetRestoreMaxPurchase();
}

const ConfBillingItem& BuyLivesWindow::BillingItemOf(Offer offer) {
  return offer == Offer::OneLife ? lives().GetOneLiveConfBilling() : lives().GetRestoreMaxConfBilling();
}

void BuyLivesWindow::Report(std::string_view event, Offer offer) {
  // For a success on OneLife in a group named "b", this gives
  // "game.lives_ab_test.success_purchase_one_lives_b".
  Analytics::Send(Format("game.lives_ab_test.{0}_{1}_{2}", event, offer == Offer::OneLife ? "one_lives" : "max_lives",
                         G::engine->marketing_manager->GetGroupName(EnumFeaturesForTest::BUY_LIVES)));
}

}  // namespace mochi
