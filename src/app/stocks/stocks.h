// Every countable thing that the player owns, by prototype id.
#pragma once

#include <vector>

#include "config/stocks.h"
#include "core/prelude.h"
#include "data/saved/player_rows.h"

namespace mochi {

class IConfigReader;

// A load replaces every Stock: one taken before it is no longer updated or saved.
class Stock : public Object {
 public:
  Stock(ConfRef<ProtoStock> proto, uint32_t id, uint32_t amount) : proto(std::move(proto)), id_(id), amount_(amount) {}

  // Stops at 0 and at the largest amount. The delta is wide enough for any amount that a config, a grant or a saved
  // game names, so that a gain of 2^31 or more never turns into a loss.
  void Add(int64_t delta);
  uint32_t GetAmount() const { return amount_; }
  uint32_t id() const { return id_; }
  DataStock Save() const;

  ConfRef<ProtoStock> proto;
  Event<Stock&> OnChange;

 private:
  uint32_t id_;
  uint32_t amount_;
};

class IStockService : public Object {
 public:
  virtual void Add(uint32_t proto_id, int64_t delta) = 0;
  virtual uint32_t GetAmount(uint32_t proto_id) const = 0;
  // Makes the stock on first use. Throws when the id names no stock prototype.
  virtual Ref<Stock> Get(uint32_t proto_id) = 0;

  Event<Stock&> OnChange;
};

class Stocks : public IStockService {
 public:
  explicit Stocks(Ref<IConfigReader> configs) : configs_(std::move(configs)) {}

  void Add(uint32_t proto_id, int64_t delta) override { Get(proto_id)->Add(delta); }
  uint32_t GetAmount(uint32_t proto_id) const override;
  uint32_t GetAmount(std::string_view str_id) const;
  Ref<Stock> Get(uint32_t proto_id) override;
  Ref<Stock> Get(std::string_view str_id);
  uint32_t GetNextId() const;

  void Save(std::vector<DataStock>& rows) const;
  void Load(const std::vector<DataStock>& rows);

 private:
  Stock* Find(uint32_t proto_id) const;
  Ref<Stock> Put(ConfRef<ProtoStock> proto, uint32_t id, uint32_t amount);
  void OnAnyStockChange(Stock& stock);

  Ref<IConfigReader> configs_;
  std::vector<Ref<Stock>> stocks_;  // In the order they are saved.
  std::unordered_map<uint32_t, size_t> index_by_proto_;
  std::vector<DataStock> unknown_rows_;  // Their configs may come back with the next download.
};

}  // namespace mochi
