/*
 * Fills two windows from the booster configs: one sells a single booster, the other explains
 * three. In the first, Show keeps the store entry, the booster and the callback, DoBuy hands the
 * purchase to the engine's purchases, and success comes back to OnPurchaseSuccess. Show must
 * therefore have run before DoBuy.
 */
#include "ui/windows/booster_windows.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "config/store/extensible_configs.h"
#include "economy/purchases/purchases.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "ui/ui.h"
#include "ui/widgets/price.h"

namespace mochi {

REGISTER_WINDOW(BoosterPurchaseWindow, "windows/purchase/purchase_window");
REGISTER_WINDOW(BoostersHelpWindow, "windows/boosters_help/boosters_help_window");

void BoosterPurchaseWindow::Describe(Description<BoosterPurchaseWindow>& d) {
  d.Extends<Window>();
  d.Field("title", &BoosterPurchaseWindow::title_).Required();
  d.Field("description", &BoosterPurchaseWindow::description_).Required();
  d.Field("price", &BoosterPurchaseWindow::price_).Required();
  d.Field("booster_image", &BoosterPurchaseWindow::booster_image_).Required();
  // The five icon positions are not required and have defaults in the class.
  d.Field("booster_rainbow", &BoosterPurchaseWindow::booster_rainbow_);
  d.Field("booster_bombs", &BoosterPurchaseWindow::booster_bombs_);
  d.Field("booster_hammer", &BoosterPurchaseWindow::booster_hammer_);
  d.Field("booster_finger", &BoosterPurchaseWindow::booster_finger_);
  d.Field("booster_swap", &BoosterPurchaseWindow::booster_swap_);
  // DoBuy is private and offered by name, so changing this text breaks whoever calls it that way.
  d.Method("DoBuy", &BoosterPurchaseWindow::DoBuy);
}

void BoosterPurchaseWindow::Show(const ConfPurchase& conf, Callback<> on_purchase) {
  sale_conf_ = conf;
  booster_proto_ = Engine::conf().Get<ProtoBooster>(conf.proto_id);
  purchase_callback_ = std::move(on_purchase);
  // Does nothing when the window is already visible; the lines below then simply replace its
  // content.
  Window::Show();

  title_->set_text(booster_proto_->localized_name());
  description_->set_text(booster_proto_->description());
  price_->SetPrice(conf);
  UI::SetIcon(booster_image_, booster_proto_->icon, /*set_native_size=*/true);
  RectTransform::Of(booster_image_->owner()).set_anchored_position(BoosterIconPosition());
}

// Goes by the booster's config name, which must match exactly: "Hammer" gives booster_hammer_, by
// default (-5.6, 8.4, 0). A new booster needs a field, a line in Describe and a row here, or Show
// throws.
Vec3 BoosterPurchaseWindow::BoosterIconPosition() const {
  const std::pair<std::string_view, Vec3> places[] = {{"Start Booster Charge", booster_rainbow_},
                                                      {"Bombs", booster_bombs_},
                                                      {"Hammer", booster_hammer_},
                                                      {"Spinning Top", booster_finger_},
                                                      {"Swap", booster_swap_}};
  for (const auto& [name, place] : places) {
    if (name == booster_proto_->name) return place;
  }
  Error::Throw(Format("Cant find this booster: {0}", booster_proto_->id));
}

void BoosterPurchaseWindow::DoBuy() {
  SingleItemPurchase purchase = SingleItemPurchase::FromConf(sale_conf_);
  // Changes only this local purchase: an entry for 3 sells 1, and sale_conf_ keeps its 3.
  purchase.reward.amount = 1;
  purchase.on_success = {this, &BoosterPurchaseWindow::OnPurchaseSuccess};
  G::engine->purchases->Add(purchase, EnumPurchaseCategory::Booster);
}

// Runs on success only; until then nothing here closes the window. The callback runs before Close,
// with the window still up.
void BoosterPurchaseWindow::OnPurchaseSuccess() {
  Analytics::SendBoosterPurchaseEvent(*booster_proto_);
  purchase_callback_();
  Close();
}

void BoostersHelpWindow::OnInitialize() {
  // Each name serves both as the end of a config id and as a row of the template: "spoon" reads
  // "@match_three/boosters/spoon" and fills "panel/spoon/tf" and "panel/spoon/icon".
  for (const std::string name : {"spoon", "finger", "hand"}) {
    const auto booster = Engine::conf().Get<ProtoBooster>("@match_three/boosters/" + name);
    const std::string row = "panel/" + name;
    SetChildText(row + "/tf", booster->localized_name() + "\n" + booster->description());
    SetChildIcon(row + "/icon", booster->icon);
  }
}

}  // namespace mochi
