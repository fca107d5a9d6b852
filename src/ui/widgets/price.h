// Price tags.
#pragma once

#include "core/prelude.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace mochi {

struct ConfBillingItem;
struct ConfPurchase;

// An amount with its currency's icon, or the store's price of a product.
class Price : public Component {
 public:
  static constexpr std::string_view DIAMOND_PATH = "sprites/new_ui/icons/diamonds/IconDiamond50";
  static constexpr std::string_view GOLD_PATH = "sprites/new_ui/icons/gold/IconGold50";

  static void Describe(Description<Price>& d);

  void SetPrice(uint32_t currency_proto_id, uint32_t amount);
  void SetPrice(const ConfPurchase& conf);
  // Hides the icon for good.
  void SetPrice(const ConfBillingItem& conf_billing_item);
  // An unknown currency is logged, and leaves the icon as it was.
  void UpdateIcon(uint32_t currency_proto_id);

 private:
  Link<Image> icon_;
  Link<Label> label_;
  Link<RectTransform> rect_transform_;
};

// Keeps an amount, or the word for no cost, in its descendant "tf".
class PriceHighlighter : public Component {
 public:
  static void Describe(Description<PriceHighlighter>& d);

  void Highlight(std::string_view currency_id, uint32_t amount);

 private:
  void OnStep() override { Redraw(); }
  void Redraw();

  uint32_t price_amount_ = 0;
};

}  // namespace mochi
