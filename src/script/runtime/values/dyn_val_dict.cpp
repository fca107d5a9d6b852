#include "script/runtime/values/dyn_val_dict.h"

#include "engine/base/engine_log.h"

namespace tql {

DynValDict::~DynValDict() {
  engine::Guarded([this] {
    Clear();
    DropSpares();
  });
}

// Every name has one slot, so a name that would have come back to the first free slot is in none of the live ones.
void DynValDict::SetAnew(uint64_t key, DynVal* val) {
  if (DynVal* prev = Find(key)) return prev->Overwrite(*val);
  val->RefMod(kTake);
  DropSpares();
  vars_.resize(live_);
  vars_.emplace_back(key, val);
  ++live_;
  Restamp();
}

DynVal* DynValDict::Get(const HashedName& key) const {
  DynVal* value = TryGet(key);
  if (!value) Fail("Key not found: {}", key.ToString());
  return value;
}

// The names stay in their slots, for the next filling.
void DynValDict::DropFrom(size_t first) {
  for (size_t slot = first; slot < live_; ++slot) std::exchange(vars_[slot].second, nullptr)->RefMod(kDrop);
  live_ = first;
}

bool DynValDict::KeepSparesFrom(size_t first) {
  bool all = true;
  for (size_t slot = first; slot < live_; ++slot) {
    DynVal*& value = vars_[slot].second;
    if (value->refs() == 1 && value->is_bare()) continue;
    std::exchange(value, nullptr)->RefMod(kDrop);
    all = false;
  }
  live_ = first;
  return all;
}

void DynValDict::DropSpares() {
  for (size_t slot = live_; slot < vars_.size(); ++slot) {
    if (DynVal* spare = std::exchange(vars_[slot].second, nullptr)) spare->RefMod(kDrop);
  }
}

void DynValDict::CopyFrom(const DynValDict& other) {
  for (size_t slot = 0; slot < other.live_; ++slot) Set(other.vars_[slot].first, other.vars_[slot].second);
}

}  // namespace tql
