// Values by name: the variables of a function or of all modules, and the members of a script class's instance.
#pragma once

#include "script/runtime/hashed_name.h"
#include "script/runtime/values/dyn_val.h"

namespace tql {

class DynValDict final : public PooledContainer<DynValDict> {
 public:
  ~DynValDict() override;

  // A new key stores the value itself. A known key keeps its own value, which takes the content.
  void Set(const HashedName& key, DynVal* val) { Set(key.n, val); }
  // Null when there is none.
  DynVal* TryGet(const HashedName& key) const { return Find(key.n); }
  // The same, for a place that asks for one name again and again: it looks first where the name was last time.
  DynVal* TryGet(uint64_t key, uint32_t& hint) const {
    if (hint < vars_.size() && vars_[hint].first == key) return vars_[hint].second;
    for (uint32_t i = 0; i < vars_.size(); ++i) {
      if (vars_[i].first == key) return vars_[hint = i].second;
    }
    return nullptr;
  }
  DynVal* Get(const HashedName& key) const;
  void Clear();
  void CopyFrom(const DynValDict& other);

 private:
  void Set(uint64_t key, DynVal* val);
  DynVal* Find(uint64_t key) const {
    for (const auto& [name, value] : vars_) {
      if (name == key) return value;
    }
    return nullptr;
  }

  // Scopes are small, and unlike a hash map this allocates nothing when it is filled again.
  std::vector<std::pair<uint64_t, DynVal*>> vars_;
};

}  // namespace tql
