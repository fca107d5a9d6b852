// The windows that sell and explain boosters.
#pragma once

#include "config/stocks.h"
#include "config/stores.h"
#include "ui/window.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace mochi {

class Price;

// Sells one booster, whatever amount its entry names.
class BoosterPurchaseWindow : public Window {
 public:
  static void Describe(Description<BoosterPurchaseWindow>& d);

  // Throws for a booster whose picture has no place in it.
  void Show(const ConfPurchase& conf, Callback<> on_purchase = nullptr);
  // Level with the start window under it and the shortage window that it may open, so that the newest is in front.
  int ZOrder() const override { return -10; }

 private:
  Vec3 BoosterIconPosition() const;
  void DoBuy();
  void OnPurchaseSuccess();

  Link<Label> title_;
  Link<Label> description_;
  Link<Price> price_;
  Link<Image> booster_image_;
  Vec3 booster_rainbow_{-0.83f, 8.4f, 0};
  Vec3 booster_bombs_{-0.27f, 8.4f, 0};
  Vec3 booster_hammer_{-5.6f, 8.4f, 0};
  Vec3 booster_finger_{2.77f, 8.4f, 0};
  Vec3 booster_swap_{1.98f, 1.11f, 0};

  ConfRef<ProtoBooster> booster_proto_;
  ConfPurchase sale_conf_;
  Callback<> purchase_callback_;
};

class BoostersHelpWindow : public Window {
  void OnInitialize() override;
};

}  // namespace mochi
