/*
 * Keeps the player's stocks in a vector, with a map from prototype id to position. Get and Load
 * make them through Put, which subscribes the service to each one, so that a change reaches the
 * service's own listeners and marks the game for saving. Rows whose config is not found or fails
 * to load are set aside, and Save writes them back unchanged.
 */
#include "app/stocks/stocks.h"

#include "app/g.h"
#include "app/save/game_state.h"
#include "app/save/unshown_rows.h"
#include "config/store/config_reader.h"
#include "core/free_ids.h"

namespace mochi {

void Stock::Add(int64_t delta) {
  // Neither sum can overflow: the delta is kept within twice the largest amount.
  delta = std::clamp<int64_t>(delta, -int64_t{UINT32_MAX}, int64_t{UINT32_MAX});
  // With 5 owned, a delta of -8 gives 0. A change that leaves the amount as it was, such as a gain
  // at the largest amount, does not fire OnChange.
  const auto amount = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{amount_} + delta, 0, UINT32_MAX));
  if (std::exchange(amount_, amount) != amount) OnChange.Fire(*this);
}

DataStock Stock::Save() const {
  return {.player_id = G::PLAYER_ID(), .id = id_, .amount = amount_, .proto_id = proto->id};
}

uint32_t Stocks::GetAmount(uint32_t proto_id) const {
  // A stock that was not made yet reads as 0, and asking does not make it.
  const Stock* stock = Find(proto_id);
  return stock ? stock->GetAmount() : 0;
}

uint32_t Stocks::GetAmount(std::string_view str_id) const { return GetAmount(configs_->GetIdBy(str_id)); }

Ref<Stock> Stocks::Get(uint32_t proto_id) {
  if (Stock* stock = Find(proto_id)) return stock;
  return Put(configs_->Get<ProtoStock>(proto_id), GetNextId(), 0);
}

Ref<Stock> Stocks::Get(std::string_view str_id) { return Get(configs_->GetIdBy(str_id)); }

uint32_t Stocks::GetNextId() const {
  std::vector<uint32_t> taken;
  for (const Ref<Stock>& stock : stocks_) taken.push_back(stock->id());
  // The rows set aside are saved too, so a new stock that took one of their ids would put the same
  // id in two rows.
  for (const DataStock& row : unknown_rows_) taken.push_back(row.id);
  return NextFreeId(std::move(taken));
}

void Stocks::Save(std::vector<DataStock>& rows) const {
  rows.clear();
  for (const Ref<Stock>& stock : stocks_) rows.push_back(stock->Save());
  rows.insert(rows.end(), unknown_rows_.begin(), unknown_rows_.end());
}

void Stocks::Load(const std::vector<DataStock>& rows) {
  // Other code may still hold the old stocks. Once unsubscribed, a change to one of them no longer
  // reaches this service.
  for (const Ref<Stock>& dropped : std::exchange(stocks_, {})) dropped->OnChange.UnsubscribeAll(this);
  index_by_proto_.clear();
  unknown_rows_.clear();
  UnshownRows unshown("stocks");
  for (const DataStock& row : rows) {
    try {
      if (const ConfRef<ConfBase> entry = configs_->Find<ConfBase>(row.proto_id)) {
        if (const auto proto = entry.As<ProtoStock>()) Put(proto, row.id, row.amount);
        // Also reached when the entry is not a stock: such a row is neither shown nor kept.
        continue;
      }
      unshown.Note(row.proto_id, "the content has no such stock");
      unknown_rows_.push_back(row);
    } catch (const Exception& failure) {
      // One row that fails does not stop the load; it is kept as it came, and the next is read.
      unshown.Note(row.proto_id, failure.what());
      unknown_rows_.push_back(row);
    }
  }
}

Stock* Stocks::Find(uint32_t proto_id) const {
  const auto found = index_by_proto_.find(proto_id);
  return found == index_by_proto_.end() ? nullptr : stocks_[found->second].get();
}

Ref<Stock> Stocks::Put(ConfRef<ProtoStock> proto, uint32_t id, uint32_t amount) {
  // The size is read before the vector grows, so it is the index of the new slot: with 3 stocks,
  // the next gets 3. A prototype that is already there keeps its slot and its Stock is replaced,
  // so of two rows for one prototype the later wins.
  const auto [entry, is_new] = index_by_proto_.try_emplace(proto->id, stocks_.size());
  Ref<Stock>& stock = is_new ? stocks_.emplace_back() : stocks_[entry->second];
  stock = New<Stock>(std::move(proto), id, amount);
  stock->OnChange.Subscribe(this, &Stocks::OnAnyStockChange);
  return stock;
}

void Stocks::OnAnyStockChange(Stock& stock) {
  const ScopeExit even_if_a_handler_throws(GameState::MarkNeedSave);
  OnChange.Fire(stock);
}

}  // namespace mochi
