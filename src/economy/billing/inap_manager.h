// Listens to the platform's store, and matches its answers with the purchases that were asked for.
#pragma once

#include "engine/services/app_store.h"

namespace mochi {

// It must outlive the store.
class InAPManager {
 public:
  using OnResult = std::function<void(bool success, std::string_view transaction_id)>;

  void Initialize(std::vector<engine::StoreProductDefinition> products);
  bool is_initialized() const { return is_initialized_; }

  // Logs why, when there is none.
  [[nodiscard]] std::optional<engine::StoreProduct> GetProductMetadata(std::string_view product_id) const;
  // Fails at once while the store is not ready.
  void PurchaseProduct(const std::string& product_id, OnResult on_result);

 private:
  struct PurchaseRecord {
    std::string product_id;
    OnResult on_result;
  };

  engine::PurchaseProcessing ProcessPurchase(const engine::StoreProduct& product);
  void OnPurchaseFailed(const engine::StoreProduct& product, engine::StoreFailure reason);
  OnResult ExtractPurchaseRecord(const std::string& product_id);

  std::vector<PurchaseRecord> active_purchases_;  // In the order they were asked for.
  bool is_initialized_ = false;
};

}  // namespace mochi
