/*
 * Draws the price on a buy button and switches the button on or off with it. Both forms of
 * UpdatePrice end in the one that takes coins and diamonds, which shows or hides each currency and
 * then sets the image and the collider from the same flag.
 */
#include "economy/purchases/checkout_button_view.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/game_settings.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/rect_transform.h"
#include "m3/core/settings/config.h"
#include "ui/widgets/price.h"

namespace mochi {
namespace {

void ShowAmount(SceneObject& group, SceneObject& label, std::string_view currency_id, uint32_t amount) {
  group.SetActive(amount != 0);
  // A hidden label keeps its old text, which is replaced before the group is shown with an amount
  // again.
  if (amount != 0) label.GetOrAddComponent<PriceHighlighter>()->Highlight(currency_id, amount);
}

}  // namespace

REGISTER_COMPONENT(CheckoutButtonView);

void CheckoutButtonView::Describe(Description<CheckoutButtonView>& d) {
  using Self = CheckoutButtonView;
  // The one optional field, which is why UpdatePrice checks it before resizing.
  d.Field("collider", &Self::collider_);
  d.Field("rect_transform", &Self::rect_transform_).Required();
  d.Field("diamonds_tf", &Self::diamonds_tf_).Required();
  d.Field("money_tf", &Self::money_tf_).Required();
  d.Field("diamonds_label", &Self::diamonds_label_).Required();
  d.Field("money_label", &Self::money_label_).Required();
  d.Field("button_image", &Self::button_image_).Required();
}

void CheckoutButtonView::OnCreate() {
  button_image_->set_enabled(false);
  gold_id_ = G::engine->settings->money;
  diamonds_id_ = G::engine->settings->diamonds;
  // Fires after both currency ids are set, so a listener may pass a ConfPrice straight away.
  on_awake.Fire();
}

void CheckoutButtonView::UpdatePrice(uint32_t coins, uint32_t diamonds) {
  if (!owner().active_self()) return;
  ShowAmount(*money_label_, *money_tf_, "@stock/money", coins);
  ShowAmount(*diamonds_label_, *diamonds_tf_, "@stock/diamond", diamonds);
  is_button_active_ = coins != 0 || diamonds != 0;
  button_image_->set_enabled(is_button_active_);
  // An empty box leaves the pointer nothing to hit, and the next price restores it to the size of
  // the rectangle.
  if (collider_) collider_->size = is_button_active_ ? Vec3(rect_transform_->size(), 0) : kZero;
}

void CheckoutButtonView::UpdatePrice(const ConfPrice& price) {
  // A price of 5 diamonds becomes 0 coins and 5 diamonds, so the coin group is hidden.
  UpdatePrice(ConfigExtensions::GetPrice(price, gold_id_), ConfigExtensions::GetPrice(price, diamonds_id_));
}

}  // namespace mochi
