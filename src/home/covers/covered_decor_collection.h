// The saved states of the covers that still hide furniture, in all rooms, reached as `G::engine->covered_decors`.
#pragma once

#include <vector>

#include "config/conf_ref.h"
#include "core/prelude.h"
#include "data/saved/home_rows.h"

namespace mochi {

class IConfigReader;
struct ProtoCoveredDecor;

class CoveredDecorState : public Object {
 public:
  explicit CoveredDecorState(ConfRef<ProtoCoveredDecor> proto) : proto(std::move(proto)) {}

  void Load(const DataCoveredDecor& row);
  DataCoveredDecor Save() const;

  const ConfRef<ProtoCoveredDecor> proto;
  uint32_t id = 0;  // Until the collection gives it one.
  uint32_t location_id = 0;
  Vec3 position = kZero;
  Vec3 scale = kOne;
  Vec3 rotation = kZero;
  uint32_t unlock_timestamp = 0;  // When a timed clean-up ends; 0 for none.
};

using CoveredDecorStates = std::vector<Ref<CoveredDecorState>>;

class ICoveredDecorCollection : public Object {
 public:
  virtual CoveredDecorStates GetDataList(uint32_t location_id) const = 0;
  // Both mark the game for saving.
  virtual void Add(const Ref<CoveredDecorState>& item) = 0;
  virtual void Remove(const Ref<CoveredDecorState>& item) = 0;
};

class CoveredDecorCollection : public ICoveredDecorCollection {
 public:
  explicit CoveredDecorCollection(Ref<IConfigReader> configs) : configs_(std::move(configs)) {}

  CoveredDecorStates GetDataList(uint32_t location_id) const override;
  void Add(const Ref<CoveredDecorState>& item) override;
  void Remove(const Ref<CoveredDecorState>& item) override;

  void Load(const std::vector<DataCoveredDecor>& rows);
  void Save(std::vector<DataCoveredDecor>& rows) const;

 private:
  Ref<IConfigReader> configs_;
  CoveredDecorStates data_list_;
  std::vector<DataCoveredDecor> unknown_rows_;  // Their configs may come back with the next download.
};

}  // namespace mochi
