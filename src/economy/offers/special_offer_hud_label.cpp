/*
 * Shows or hides the sale button in each step by whether an offer is set, writes the time left on
 * it, and opens the offer's window on a click.
 */
#include "economy/offers/special_offer_hud_label.h"

#include "analytics/analytics.h"
#include "economy/offers/special_offer.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "ui/text/time_util.h"

namespace mochi {

REGISTER_COMPONENT(SpecialOfferHudLabel);

void SpecialOfferHudLabel::Describe(Description<SpecialOfferHudLabel>& d) {
  d.Field("button", &SpecialOfferHudLabel::button_).Required();
  d.Field("timer_panel", &SpecialOfferHudLabel::timer_panel_).Required();
}

void SpecialOfferHudLabel::OnCreate() {
  button_->on_click.Subscribe(this, &SpecialOfferHudLabel::OnClick);
  UpdateView();
}

// Only stores the link; the next step redraws the button.
void SpecialOfferHudLabel::SetCurrentOffer(const Ref<SpecialOffer>& offer) { current_offer_ = offer; }

void SpecialOfferHudLabel::UpdateView() {
  button_->object()->SetActive(static_cast<bool>(current_offer_));
  if (!current_offer_) return;
  timer_panel_->set_text(
      TimeUtil::FormatTime(current_offer_->GetRemainingTime(), /*always_show_seconds=*/true, /*blink=*/true));
}

void SpecialOfferHudLabel::OnClick() {
  // An offer that has just ended stays linked until the manager's next update, and its window must
  // not open again.
  if (!current_offer_ || current_offer_->IsFinished()) return;
  Analytics::Send("game.starter_pack.click_on_label");
  Analytics::SendUnique("game.starter_pack.unique_click_on_label");
  current_offer_->ShowWindow();
}

}  // namespace mochi
