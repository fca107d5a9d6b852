/*
 * Price writes an amount or a store price once, when it is set, whereas PriceHighlighter stores
 * its amount and writes it again in every step. The overload for a purchase goes through the one
 * for a currency and an amount, which picks the icon from the ids in the game settings.
 */
#include "ui/widgets/price.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/billing.h"
#include "config/game_settings.h"
#include "config/stores.h"
#include "economy/billing/billing.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_COMPONENT(Price);
REGISTER_COMPONENT(PriceHighlighter);

void Price::Describe(Description<Price>& d) {
  d.Field("icon", &Price::icon_).Required();
  d.Field("label", &Price::label_).Required();
  d.Field("rect_transform", &Price::rect_transform_).Required();
}

void Price::SetPrice(uint32_t currency_proto_id, uint32_t amount) {
  UpdateIcon(currency_proto_id);
  label_->set_text(std::to_string(amount));
}

void Price::SetPrice(const ConfPurchase& conf) { SetPrice(conf.money, conf.price); }

void Price::SetPrice(const ConfBillingItem& conf_billing_item) {
  icon_->object()->SetActive(false);
  label_->set_text(Billing::GetLocalizedPriceFor(conf_billing_item.id));
  // The size is derived from the tag's own rect and not from the label's, so repeated calls do not
  // shrink the label further. A tag of 150 by 50 gives a label of 120 by 40.
  RectTransform::Of(label_->owner()).set_size(rect_transform_->size() - Vec2(30, 10));
}

void Price::UpdateIcon(uint32_t currency_proto_id) {
  const ConfGameSettings& settings = *G::engine->settings;
  if (currency_proto_id == settings.diamonds) return UI::SetIcon(icon_, DIAMOND_PATH);
  if (currency_proto_id == settings.money) return UI::SetIcon(icon_, GOLD_PATH);
  // The caller still sets the amount after this, so the number is right even beside an old icon.
  Log::Errorf("Unknown currency_proto_id = {0}", currency_proto_id);
}

void PriceHighlighter::Describe(Description<PriceHighlighter>& d) {
  d.Field("price_amount", &PriceHighlighter::price_amount_);
}

void PriceHighlighter::Highlight(std::string_view currency_id, uint32_t amount) {
  price_amount_ = amount;
  Redraw();
}

void PriceHighlighter::Redraw() {
  // Zero stands for no cost and is shown as the translated word.
  UI::SetText(object(), "tf", price_amount_ == 0 ? L::T("free") : std::to_string(price_amount_));
}

}  // namespace mochi
