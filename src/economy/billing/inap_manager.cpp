/*
 * Keeps a record of each purchase under way and settles it when the store answers. PurchaseProduct
 * adds the record; ProcessPurchase and OnPurchaseFailed take it out through ExtractPurchaseRecord
 * and call its callback. Nothing is sold or looked up until the store reports that it is
 * initialized.
 */
#include "economy/billing/inap_manager.h"

#include "analytics/sdk_clients.h"
#include "core/prelude.h"
#include "engine/services/service.h"

namespace mochi {

void InAPManager::Initialize(std::vector<StoreProductDefinition> products) {
  // The flag is set by the store's answer, not by this call. If initialization fails it stays
  // false, and purchases go on being refused.
  Service<AppStore>().Initialize(
      std::move(products),
      {.on_initialized = [this] { is_initialized_ = true; },
       .on_initialize_failed =
           [](StoreFailure reason) { Log::Errorf("Billing initialization failed: {0}", ToString(reason)); },
       .process_purchase = std::bind_front(&InAPManager::ProcessPurchase, this),
       .on_purchase_failed = std::bind_front(&InAPManager::OnPurchaseFailed, this)});
}

std::optional<StoreProduct> InAPManager::GetProductMetadata(std::string_view product_id) const {
  if (!is_initialized_) {
    Log::Error("GetProductMetadata: not initialized purchases");
    return std::nullopt;
  }
  std::optional<StoreProduct> product = Service<AppStore>().FindProduct(product_id);
  if (!product) Log::Errorf("Can't find product: {0}", product_id);
  return product;
}

void InAPManager::PurchaseProduct(const std::string& product_id, OnResult on_result) {
  if (!is_initialized_) {
    Log::Error("PurchaseProduct: not initialized purchases");
    // The callback runs before this method returns.
    return on_result(false, "");
  }
  // Recorded before the store is asked, so that even an immediate answer finds its record.
  active_purchases_.push_back({product_id, std::move(on_result)});
  Service<AppStore>().InitiatePurchase(product_id);
}

// One that nobody asked for in this run is consumed too, and grants nothing.
PurchaseProcessing InAPManager::ProcessPurchase(const StoreProduct& product) {
  // The record is gone before the callback runs, so a callback may start a new purchase.
  if (const OnResult on_result = ExtractPurchaseRecord(product.id)) {
    on_result(true, product.transaction_id);
    TrackerClient::Purchase(product);
  }
  return PurchaseProcessing::Complete;
}

void InAPManager::OnPurchaseFailed(const StoreProduct& product, StoreFailure reason) {
  if (const OnResult on_result = ExtractPurchaseRecord(product.id)) on_result(false, "");
  // A player who changes their mind is no failure of the game's.
  if (reason == StoreFailure::UserCancelled) return Log::Info(Format("The player cancelled buying {0}", product.id));
  Log::Errorf("Failed to purchase prouct: {0} reason: {1}", product.id, ToString(reason));
}

InAPManager::OnResult InAPManager::ExtractPurchaseRecord(const std::string& product_id) {
  // Finds the earliest record: two purchases of one product are answered in the order they were
  // asked for.
  const auto record = std::ranges::find(active_purchases_, product_id, &PurchaseRecord::product_id);
  if (record == active_purchases_.end()) {
    Log::Errorf("ExtractPurchaseRecord: No product {0} in active purchases", product_id);
    return nullptr;
  }
  // Moved out first, because erasing destroys the record.
  OnResult on_result = std::move(record->on_result);
  active_purchases_.erase(record);
  return on_result;
}

}  // namespace mochi
