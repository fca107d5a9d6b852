// Purchases for real money. Every product is a consumable.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A product as the game registers it. A real store has its own names and prices; one that has none shows `title()`
// and `suggested_price`.
struct StoreProductDefinition {
  std::string id;
  std::string suggested_price;
  // The name that the game gives it, in the game's language at the time of asking.
  std::function<std::string()> title;
};

struct StoreProduct {
  std::string id;
  std::string localized_price;
  std::string transaction_id;  // Of the purchase being reported; else empty.
};

enum class StoreFailure { PurchasingUnavailable, ProductUnavailable, PaymentDeclined, UserCancelled };

constexpr std::string_view ToString(StoreFailure reason) {
  constexpr std::string_view kNames[] = {"PurchasingUnavailable", "ProductUnavailable", "PaymentDeclined",
                                         "UserCancelled"};
  return kNames[static_cast<int>(reason)];
}

// A pending purchase is delivered again at the next initialisation; a complete one is consumed.
enum class PurchaseProcessing { Complete, Pending };

// Kept, with whatever it captures, for as long as the store lives.
struct StoreListener {
  std::function<void()> on_initialized;
  std::function<void(StoreFailure)> on_initialize_failed;
  std::function<PurchaseProcessing(const StoreProduct&)> process_purchase;
  std::function<void(const StoreProduct&, StoreFailure)> on_purchase_failed;
};

class AppStore {
 public:
  virtual ~AppStore() = default;

  virtual void Initialize(std::vector<StoreProductDefinition> products, StoreListener listener) = 0;
  virtual std::optional<StoreProduct> FindProduct(std::string_view id) const = 0;
  // The listener hears how it ended.
  virtual void InitiatePurchase(std::string_view id) = 0;
};

}  // namespace engine
