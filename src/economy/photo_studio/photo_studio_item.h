// What the photo studio offers, and which of it is on the picture.
#pragma once

#include "config/conf_ref.h"
#include "config/wardrobe.h"
#include "core/prelude.h"

namespace mochi {

class IStockService;

// Putting an owned copy on the picture only counts it: the stock never falls.
class PhotoStudioItem : public Object {
 public:
  PhotoStudioItem(ConfRef<ProtoPhotoStudioItem> proto, Ref<IStockService> stocks);

  bool IsSelected() const { return is_selected_; }
  void SetSelected(bool value);
  bool IsNovelty() const { return is_novelty; }
  bool IsDefault() const { return proto->default_item; }
  bool HasPriceInMoney() const;
  bool CanBeBought() const;

  uint32_t GetUnusedCount() const;
  // Each throws when there is no such copy.
  void UseItem();
  void UnuseItem();

  Event<> OnChange;
  const ConfRef<ProtoPhotoStudioItem> proto;
  const bool is_unique;  // One of its type at a time.
  bool is_novelty = false;

 private:
  Ref<IStockService> stocks_;
  bool is_selected_ = false;
  uint32_t used_count_ = 0;
};

class SelectedItems {
 public:
  void Add(const Ref<PhotoStudioItem>& item);
  // An unpaid copy goes before an owned one.
  void Remove(const Ref<PhotoStudioItem>& item);
  // Replaces the selected item of the same type.
  void AddUnique(const Ref<PhotoStudioItem>& item);
  void RemoveUnique(Ref<PhotoStudioItem> item);

  // The basket: an entry for each unpaid copy on the picture.
  const std::vector<Ref<PhotoStudioItem>>& GetPurchasedItems() const { return basket_; }
  // For when the basket has just been paid for.
  void UseSelectedItems();
  void Clear() { basket_.clear(); }

 private:
  std::vector<Ref<PhotoStudioItem>> basket_;
  std::vector<Ref<PhotoStudioItem>> selected_items_;
};

namespace SelectedItemsExtensions {

uint32_t GetTotalCost(const SelectedItems& selected, uint32_t currency_id);

}  // namespace SelectedItemsExtensions

}  // namespace mochi
