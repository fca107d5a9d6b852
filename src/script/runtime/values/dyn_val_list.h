// The payload of a script array. Each slot holds its value.
#pragma once

#include "script/runtime/values/dyn_val.h"

namespace tql {

class DynValList final : public PooledContainer<DynValList> {
 public:
  static constexpr Kind kKind = Kind::List;

  ~DynValList() override;

  // The list that a value holds. Anything else is a UserError.
  static Ref<DynValList> Of(const DynVal& value);
  // The same, without a holder of its own, or null.
  static DynValList* TryIn(const DynVal& value) {
    DynValRefcounted* payload = value.payload();
    return payload && payload->kind() == kKind ? static_cast<DynValList*>(payload) : nullptr;
  }

  int Count() const { return static_cast<int>(lst_.size()); }
  DynVal* At(int idx) const;
  // The value at the index, or null when it is out of range.
  DynVal* TryAt(int idx) const { return static_cast<size_t>(idx) < lst_.size() ? lst_[idx] : nullptr; }
  void SetAt(int idx, DynVal* dv);
  void Add(DynVal* dv);
  void RemoveAt(int idx);
  void Clear();

  // These look for the very value, not for an equal one.
  int IndexOf(const DynVal* dv) const;
  bool Contains(const DynVal* dv) const { return IndexOf(dv) >= 0; }
  bool Remove(const DynVal* dv);

 private:
  std::vector<DynVal*> lst_;
};

}  // namespace tql
