// Sells one life or a refill: for the game's currency to the first test group, and for real money to the others.
#pragma once

#include "ui/window.h"

namespace mochi {

class MatchThreePlayToken;
struct ConfBillingItem;
struct ConfPurchase;

class BuyLivesWindow : public Window {
 public:
  static void Describe(Description<BuyLivesWindow>& d);

  // With a token, a purchase also starts that level.
  void Show(const Ref<MatchThreePlayToken>& token);

 private:
  enum class Offer { OneLife, Refill };

  void OnInitialize() override;
  void OnHide() override { play_token_ = nullptr; }
  void SetupPriceAndButton(Offer offer, Button& button);
  void Buy(Offer offer);
  void OnBought(Offer offer);

  static const ConfPurchase& PurchaseOf(Offer offer);
  static const ConfBillingItem& BillingItemOf(Offer offer);
  static void Report(std::string_view event, Offer offer);

  Link<Button> btn_one_live_;
  Link<Button> btn_max_lives_;
  Ref<MatchThreePlayToken> play_token_;
};

}  // namespace mochi
