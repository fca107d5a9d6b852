// Confirms a purchase for real money, with what it brought.
#pragma once

#include "ui/window.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace mochi {

class SupermarketRewardsList;
struct ItemAmount;

class PurchasedGemsWindow : public ParameterlessWindow {
 public:
  static void Describe(Description<PurchasedGemsWindow>& d);

  // A pack lists its rewards; anything less shows the title.
  void Init(const std::string& item_title, const std::vector<ItemAmount>& rewards, const ConfAtlasItem& texture);
  int ZOrder() const override { return -2000; }

 private:
  Link<SceneObject> price_panel_;
  Link<Label> price_;
  Link<Image> image_;
  Link<SupermarketRewardsList> rewards_list_;
};

}  // namespace mochi
