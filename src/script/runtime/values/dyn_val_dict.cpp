#include "script/runtime/values/dyn_val_dict.h"

#include "engine/base/engine_log.h"

namespace tql {

DynValDict::~DynValDict() {
  engine::Guarded([this] { Clear(); });
}

void DynValDict::Set(uint64_t key, DynVal* val) {
  if (DynVal* prev = Find(key)) return prev->Overwrite(*val);
  val->RefMod(kTake);
  vars_.emplace_back(key, val);
  Restamp();
}

DynVal* DynValDict::Get(const HashedName& key) const {
  DynVal* value = TryGet(key);
  if (!value) Fail("Key not found: {}", key.ToString());
  return value;
}

void DynValDict::Clear() {
  for (const auto& [name, value] : vars_) value->RefMod(kDrop);
  vars_.clear();
  Restamp();
}

void DynValDict::CopyFrom(const DynValDict& other) {
  for (const auto& [name, value] : other.vars_) Set(name, value);
}

}  // namespace tql
