#include "economy/billing/billing.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_util.h"
#include "config/billing.h"
#include "config/store/extensible_configs.h"
#include "economy/billing/billing_windows.h"
#include "economy/billing/inap_manager.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi::Billing {
namespace {

InAPManager& manager() { return Immortal<InAPManager>(); }

std::vector<StoreProductDefinition> Catalogue() {
  std::vector<StoreProductDefinition> products;
  const auto add = [&](const ConfBillingItem& item) {
    if (!item.id.empty()) products.push_back({item.id, Format("${0}.00", item.usd_price)});
  };
  const auto billing = Engine::conf().Get<ConfBilling>("@config/billing");
  for (const ConfBillingGroup& group : billing->groups) std::ranges::for_each(group.items, add);
  for (const ConfSpecialOffer& offer : billing->special_offers) std::ranges::for_each(offer.items, add);
  const auto lives = Engine::conf().Get<ConfLives>("@match_three/lives");
  add(lives->one_live_billing);
  add(lives->lives_max_billing);
  return products;
}

void OnPurchased(const ConfBillingItem& item, const Callback<>& on_success, std::string_view transaction_id) {
  for (const ItemAmount& reward : item.reward)
    StockUtil::AddStock(reward.proto_id, static_cast<int32_t>(reward.amount));
  on_success();
  Analytics::AddBillingIncome(item, transaction_id);
}

void OnFailed(const ConfBillingItem& item) {
  Analytics::SendBillingFailureEvent("game.billing.Failure", item.id);
  G::windows->ShowWindow<BillingFailureWindow>();
}

}  // namespace

void Init() { manager().Initialize(Catalogue()); }

bool IsInitialized() { return manager().is_initialized(); }

std::string GetLocalizedPriceFor(std::string_view product_id) {
  const std::optional<StoreProduct> product = manager().GetProductMetadata(product_id);
  if (!product) {
    Log::Error("Billing::GetLocalizedPriceFor can't get product metadata");
    return L::T("Unknown");
  }
  constexpr std::string_view kRuble = "₽";
  std::string price = product->localized_price;
  for (size_t at; (at = price.find(kRuble)) != std::string::npos;) price.replace(at, kRuble.size(), "p.");
  return price;
}

void PurchaseProduct(const ConfBillingItem& item, Callback<> on_success) {
  G::windows->ShowWindow<BillingInProgressWindow>();
  manager().PurchaseProduct(item.id, [item, on_success](bool success, std::string_view transaction_id) {
    G::windows->CloseWindow<BillingInProgressWindow>();
    success ? OnPurchased(item, on_success, transaction_id) : OnFailed(item);
  });
}

}  // namespace mochi::Billing
