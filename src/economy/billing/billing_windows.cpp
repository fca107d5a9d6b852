/*
 * Fills the billing windows and the product card, which shows a reward, a store price and a badge,
 * and passes its item to on_click when the buy button is pressed.
 */
#include "economy/billing/billing_windows.h"

#include "config/billing.h"
#include "economy/billing/billing.h"
#include "ui/text/l.h"
#include "ui/ui.h"

namespace mochi {
namespace {

// Matched against the item's `best`; another value shows neither badge.
constexpr uint8_t BEST_PRICE = 1;
constexpr uint8_t HIT = 2;

}  // namespace

REGISTER_WINDOW(BillingInProgressWindow, "windows/billing/billing_in_progress");
REGISTER_WINDOW(BillingFailureWindow, "windows/billing/billing_failure");
REGISTER_WINDOW(BillingSuccessWindow, "windows/billing/billing_success_window");
REGISTER_COMPONENT(BillingItemView);

void BillingFailureWindow::Show(std::string_view title_text) {
  UI::SetText(object(), "title", title_text);
  Show();
}

void BillingItemView::OnCreate() { SetUpButton("bg/btn_buy", {this, &BillingItemView::OnClick}); }

void BillingItemView::OnClick() {
  // A press before SetConf has given the card an item does nothing.
  if (conf_) on_click(*conf_);
}

void BillingItemView::SetConf(ConfRef<ConfBillingItem> item) {
  conf_ = item;
  GetChild("bg/diamonds")->SetActive(!item->reward.empty());
  // The card shows the first reward's amount only.
  if (!item->reward.empty()) SetChildText("bg/diamonds/tf", item->reward.front().amount);
  // Read once here: a card filled before the store has answered says "Unknown" until SetConf runs
  // again.
  SetChildText("bg/btn_buy/tf", Billing::GetLocalizedPriceFor(item->id));
  GetChild("bg/label_hit")->SetActive(item->best == HIT);
  if (item->best == HIT) SetChildText("bg/label_hit/tf", L::T("Hit"));
  GetChild("bg/label_best_price")->SetActive(item->best == BEST_PRICE);
  if (item->best == BEST_PRICE) SetChildText("bg/label_best_price/tf", L::T("Best price"));
  SetChildIcon("bg/icon_item", item->icon);
  GetChild("bg/icon_item")->set_local_position({Vec2(item->icon_pos), 0});
}

}  // namespace mochi
