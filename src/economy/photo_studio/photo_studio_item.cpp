/*
 * Decides whether an item put on the picture uses an owned copy or has to be paid for. An item
 * compares the stock with its own count of copies in use; SelectedItems keeps the unpaid copies in
 * a basket and the selected unique items in a second list. Once the basket is paid for, its copies
 * become used ones.
 */
#include "economy/photo_studio/photo_studio_item.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stocks.h"
#include "config/game_settings.h"

namespace mochi {

PhotoStudioItem::PhotoStudioItem(ConfRef<ProtoPhotoStudioItem> proto, Ref<IStockService> stocks)
    : proto(proto), is_unique(proto->type == EnumPhotoStudioItem::BACKGROUND), stocks_(std::move(stocks)) {}

void PhotoStudioItem::SetSelected(bool value) {
  if (std::exchange(is_selected_, value) != value) OnChange.Fire();
}

bool PhotoStudioItem::HasPriceInMoney() const { return proto->price.proto_id == G::engine->settings->money; }

bool PhotoStudioItem::CanBeBought() const {
  // An owned background is not sold again, even while its one copy is in use. A sticker with 2 in
  // stock and 2 in use has to be bought for a third.
  return (is_unique ? stocks_->GetAmount(proto->id) : GetUnusedCount()) == 0;
}

// Unsigned, so it relies on used_count_ not passing the stock; UseItem keeps to that.
uint32_t PhotoStudioItem::GetUnusedCount() const { return stocks_->GetAmount(proto->id) - used_count_; }

void PhotoStudioItem::UseItem() {
  Error::Verify(GetUnusedCount() > 0, "Unable to use item, there is no unused items left, id = {0}", proto->strid);
  ++used_count_;
  OnChange.Fire();
}

void PhotoStudioItem::UnuseItem() {
  Error::Verify(used_count_ > 0, "Unable to unuse item, no item was used, id = {0}", proto->strid);
  --used_count_;
  OnChange.Fire();
}

void SelectedItems::Add(const Ref<PhotoStudioItem>& item) {
  item->CanBeBought() ? basket_.push_back(item) : item->UseItem();
}

void SelectedItems::Remove(const Ref<PhotoStudioItem>& item) {
  const auto unpaid = std::ranges::find(basket_, item);
  // With one owned and one unpaid copy, the first removal empties the basket and the second frees
  // the owned one.
  if (unpaid == basket_.end()) return item->UnuseItem();
  basket_.erase(unpaid);
}

void SelectedItems::AddUnique(const Ref<PhotoStudioItem>& item) {
  if (item->IsSelected()) return;
  const auto rival =
      std::ranges::find(selected_items_, item->proto->type, [](const auto& other) { return other->proto->type; });
  if (rival != selected_items_.end()) RemoveUnique(*rival);
  item->SetSelected(true);
  selected_items_.push_back(item);
  Add(item);
}

// Taken by value: the argument comes from selected_items_ itself, and the erase would change that
// element while still comparing with it.
void SelectedItems::RemoveUnique(Ref<PhotoStudioItem> item) {
  Remove(item);
  item->SetSelected(false);
  std::erase(selected_items_, item);
}

void SelectedItems::UseSelectedItems() {
  for (const Ref<PhotoStudioItem>& item : basket_) item->UseItem();
}

uint32_t SelectedItemsExtensions::GetTotalCost(const SelectedItems& selected, uint32_t currency_id) {
  uint32_t total = 0;
  for (const Ref<PhotoStudioItem>& item : selected.GetPurchasedItems()) {
    if (item->proto->price.proto_id == currency_id) total += item->proto->price.amount;
  }
  return total;
}

}  // namespace mochi
