// Buying with coins and diamonds, all or nothing. Reached as `G::engine->purchases`.
//
//   SingleItemPurchase purchase = SingleItemPurchase::FromConf(conf);
//   purchase.on_success = {this, &Foo::OnBought};
//   G::engine->purchases->Add(purchase, EnumPurchaseCategory::Food);
#pragma once

#include "config/game_enums.h"
#include "economy/rewards/rewards.h"

namespace mochi {

struct ConfPurchase;

struct Purchase {
  Callback<> on_success;
  Callback<> on_failure;
  bool display_billing_dialog_on_failure = true;
};

struct SingleItemPurchase : Purchase {
  static SingleItemPurchase FromConf(const ConfPurchase& conf);

  uint32_t currency_id = 0;
  uint32_t price = 0;
  Reward reward;
};

// Each price pays for the reward of its index.
struct ListPurchase : Purchase {
  std::vector<ConfPrice> pay;
  std::vector<Reward> get;
};

// One of the purchase's callbacks runs before Add returns.
class IPurchaseApplicator : public Object {
 public:
  virtual void Add(const SingleItemPurchase& p, EnumPurchaseCategory category) = 0;
  virtual void Add(const ListPurchase& p, EnumPurchaseCategory category) = 0;
};

class Purchases : public IPurchaseApplicator {
 public:
  void Add(const SingleItemPurchase& p, EnumPurchaseCategory category) override;
  void Add(const ListPurchase& p, EnumPurchaseCategory category) override;

  static bool PayPrice(uint32_t proto_id, uint32_t amount);
  static bool PayPrice(const ConfPrice& price) { return PayPrice(price.proto_id, price.amount); }
  // 0 when it is paid; otherwise the first stock that is short, and nothing is taken.
  static uint32_t PayPrice(const std::vector<ConfPrice>& prices);
  // Takes nothing, but opens the currency's window when it is short.
  static bool CanPay(const ConfPrice& price);
  // The window that helps to earn or buy that currency, if it has one.
  static void ShowBilling(uint32_t currency_id);
};

}  // namespace mochi
