/*
 * Sells products for real money: it hands the store a catalogue built from the configs, looks up
 * prices, and turns each answer into a reward or a failure window. Init must run before prices or
 * purchases can work. PurchaseProduct passes through the shared InAPManager, whose answer closes
 * the progress window and leads to OnPurchased or OnFailed.
 */
#include "economy/billing/billing.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_util.h"
#include "config/billing.h"
#include "config/game_settings.h"
#include "config/store/extensible_configs.h"
#include "economy/billing/billing_windows.h"
#include "economy/billing/inap_manager.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi::Billing {
namespace {

// The store's handlers point at this manager, hence an instance that is not destroyed.
InAPManager& manager() { return Immortal<InAPManager>(); }

// Named as the windows that sell them show them: a pack of gems by its count, any other by its title, else by its
// offer or its window.
std::vector<StoreProductDefinition> Catalogue() {
  std::vector<StoreProductDefinition> products;
  const uint32_t gems = G::engine->settings->diamonds;
  // Titles are functions, so their text is made when asked for and not while the catalogue is
  // built.
  const auto add = [&](const ConfBillingItem& item, std::function<std::string()> otherwise) {
    // An item without a store id cannot be bought here and is left out.
    if (item.id.empty()) return;
    std::function<std::string()> title;
    if (item.reward.size() == 1 && item.reward.front().proto_id == gems) {
      title = [n = static_cast<uint32_t>(item.reward.front().amount)] { return L::P("{0} gem", "{0} gems", n); };
    } else {
      title = [item, otherwise = std::move(otherwise)] {
        std::string name = item.title();
        return name.empty() && otherwise ? otherwise() : name;
      };
    }
    // A usd_price of 5 is listed as "$5.00".
    products.push_back({item.id, Format("${0}.00", item.usd_price), std::move(title)});
  };
  const auto billing = Engine::conf().Get<ConfBilling>("@config/billing");
  for (const ConfBillingGroup& group : billing->groups) {
    for (const ConfBillingItem& item : group.items) add(item, nullptr);
  }
  for (const ConfSpecialOffer& offer : billing->special_offers) {
    for (const ConfBillingItem& item : offer.items) add(item, [] { return L::T("Special offer"); });
  }
  const auto lives = Engine::conf().Get<ConfLives>("@match_three/lives");
  add(lives->one_live_billing, [] { return L::P("{0} life", "{0} lives", 1); });
  add(lives->lives_max_billing, [] { return L::T("Lives up to {0}", G::engine->m3->lives->GetMaxLives()); });
  return products;
}

void OnPurchased(const ConfBillingItem& item, const Callback<>& on_success, std::string_view transaction_id) {
  // Stock comes before the callback, so on_success already finds the reward in place.
  for (const ItemAmount& reward : item.reward) StockUtil::AddStock(reward.proto_id, reward.amount);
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
  // Each sign is replaced, so "99 ₽" becomes "99 p."; the loop ends because the replacement holds
  // no ruble sign.
  for (size_t at; (at = price.find(kRuble)) != std::string::npos;) price.replace(at, kRuble.size(), "p.");
  return price;
}

void PurchaseProduct(const ConfBillingItem& item, Callback<> on_success) {
  // Must come before the purchase: an uninitialized manager answers within the call, and a window
  // opened after that would have nothing to close it.
  G::windows->ShowWindow<BillingInProgressWindow>();
  // The item is captured by value, since the answer may come after the caller's reference is gone.
  manager().PurchaseProduct(item.id, [item, on_success](bool success, std::string_view transaction_id) {
    G::windows->CloseWindow<BillingInProgressWindow>();
    success ? OnPurchased(item, on_success, transaction_id) : OnFailed(item);
  });
}

}  // namespace mochi::Billing
