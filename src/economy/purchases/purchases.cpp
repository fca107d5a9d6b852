/*
 * Takes payment from the player's stocks and grants what was bought. Add pays first, and only
 * after that grants the reward, records the purchase and runs on_success; when a stock is short it
 * runs on_failure and may open a window that helps to fill it.
 */
#include "economy/purchases/purchases.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "config/stores.h"
#include "core/containers/ordered_map.h"
#include "economy/supermarket/supermarket_window.h"
#include "ui/window_layer.h"
#include "ui/windows/shortage_windows.h"

namespace mochi {
namespace {

void Fail(const Purchase& purchase, uint32_t failed_stock) {
  // Read before the callback runs, because on_failure may change or release the purchase that the
  // reference points to.
  const bool offers_help = purchase.display_billing_dialog_on_failure;
  purchase.on_failure();
  if (offers_help) Purchases::ShowBilling(failed_stock);
}

}  // namespace

SingleItemPurchase SingleItemPurchase::FromConf(const ConfPurchase& conf) {
  return {.currency_id = conf.money, .price = conf.price, .reward = {.proto_id = conf.proto_id, .amount = conf.amount}};
}

void Purchases::Add(const SingleItemPurchase& p, EnumPurchaseCategory category) {
  if (!PayPrice(p.currency_id, p.price)) return Fail(p, p.currency_id);
  G::engine->rewards->Grant(p.reward);
  Analytics::AddCategoryPurchase(category, p.currency_id, p.price, p.reward.proto_id);
  p.on_success();
}

void Purchases::Add(const ListPurchase& p, EnumPurchaseCategory category) {
  // The loop below reads both lists with one index, so unequal lengths must stop the purchase
  // before anything is paid.
  Error::Verify(p.pay.size() == p.get.size(), "A purchase has {0} prices for {1} rewards", p.pay.size(), p.get.size());
  // The result is a stock id, with 0 for success, so 0 cannot serve as the id of a currency.
  if (const uint32_t failed_stock = PayPrice(p.pay)) return Fail(p, failed_stock);
  G::engine->rewards->Grant(p.get);
  for (size_t i = 0; i < p.get.size(); ++i) {
    Analytics::AddCategoryPurchase(category, p.pay[i].proto_id, p.pay[i].amount, p.get[i].proto_id);
  }
  p.on_success();
}

// Widened before the sign changes: negating 5 as a uint32_t would give 4294967291 and add to the
// stock instead of taking from it.
bool Purchases::PayPrice(uint32_t proto_id, uint32_t amount) { return StockUtil::AddStock(proto_id, -int64_t{amount}); }

uint32_t Purchases::PayPrice(const std::vector<ConfPrice>& prices) {
  OrderedMap<uint32_t, uint64_t> totals;
  // Prices in one currency are checked as a sum. With 100 in stock, two prices of 60 would each
  // pass alone, but their total of 120 is refused before either is taken. The 64-bit total keeps
  // large 32-bit amounts from wrapping.
  for (const ConfPrice& price : prices) totals[price.proto_id] += price.amount;
  for (const auto& [proto_id, total] : totals) {
    if (StockUtil::GetAmount(proto_id) < total) return proto_id;
  }
  // The results can be ignored because the loop above has compared every total with its stock.
  for (const ConfPrice& price : prices) PayPrice(price);
  return 0;
}

bool Purchases::CanPay(const ConfPrice& price) {
  const bool can_pay = StockUtil::GetAmount(price.proto_id) >= price.amount;
  if (!can_pay) ShowBilling(price.proto_id);
  return can_pay;
}

void Purchases::ShowBilling(uint32_t currency_id) {
  if (currency_id == G::engine->settings->money) G::windows->ShowWindow<NoGoldWindow>();
  if (currency_id == G::engine->settings->diamonds) G::windows->ShowWindow<SupermarketWindow>();
}

}  // namespace mochi
