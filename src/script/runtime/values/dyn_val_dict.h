// Values by name: the variables of a function or of all modules, and the members of a script class's instance.
#pragma once

#include "script/runtime/hashed_name.h"
#include "script/runtime/values/dyn_val.h"

namespace tql {

class DynValDict final : public PooledContainer<DynValDict> {
 public:
  DynValDict() = default;
  DynValDict(const DynValDict&) = delete;  // It would share the stamp.
  ~DynValDict() override;

  // A new key stores the value itself. A known key keeps its own value, which takes the content.
  void Set(const HashedName& key, DynVal* val) { Set(key.n, val); }
  // Null when there is none.
  DynVal* TryGet(const HashedName& key) const { return Find(key.n); }
  // For a place that asks for one name again and again: what it found stays right for as long as no name has come or
  // gone. Then the dictionary keeps its stamp, which no other dictionary has had.
  struct Found {
    uint64_t stamp = 0;
    DynVal* value = nullptr;
  };
  DynVal* TryGet(uint64_t key, Found& found) const {
    if (found.stamp == stamp_) return found.value;
    DynVal* value = Find(key);
    if (value) found = {stamp_, value};
    return value;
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

  void Restamp() { stamp_ = ++last_stamp_; }

  // Scopes are small, and unlike a hash map this allocates nothing when it is filled again.
  std::vector<std::pair<uint64_t, DynVal*>> vars_;
  uint64_t stamp_ = ++last_stamp_;
  static inline uint64_t last_stamp_ = 0;
};

}  // namespace tql
