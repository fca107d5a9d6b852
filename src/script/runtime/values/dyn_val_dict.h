// Values by name: the variables of a function or of all modules, and the members of a script class's instance.
#pragma once

#include "script/runtime/hashed_name.h"
#include "script/runtime/values/dyn_val.h"

namespace tql {

class DynValDict final : public PooledContainer<DynValDict> {
 public:
  static constexpr Kind kKind = Kind::Dict;

  DynValDict() = default;
  DynValDict(const DynValDict&) = delete;  // It would share the stamp.
  ~DynValDict() override;

  // A new key stores the value itself. A known key keeps its own value, which takes the content.
  void Set(const HashedName& key, DynVal* val) { Set(key.n, val); }
  // A new key that is not live stores a copy of the content, a plain number or boolean for SetPlain: in the value that
  // its slot kept as spare when the dictionary was last cleared, when it has one, else in a new value. For a place that
  // makes a variable anew, as the first write of a function's local does in every call.
  void SetCopy(const HashedName& key, const DynVal& content) {
    if (DynVal* spare = TakeSpare(key.n)) [[likely]]
      return spare->Overwrite(content);
    Set(key.n, TempVal(content.ValueClone()));
  }
  void SetPlain(const HashedName& key, DynVal::Kind kind, double num) {
    if (DynVal* spare = TakeSpare(key.n); spare && spare->TryOverwriteWithPlain(kind, num)) [[likely]]
      return;
    Set(key.n, DynVal::NewPlain(kind, num));
  }
  // Null when there is none.
  DynVal* TryGet(const HashedName& key) const { return Find(key.n); }
  // For a place that asks for one name again and again. What it found stays right until the dictionary is cleared or
  // gains a name. The name is looked for first in the slot where it was found last, or where the builder expected it:
  // a dictionary that is cleared and filled again in the same order, as a function's variables are in every call, has
  // it there again. Fillings come from one count, so no two dictionaries share one.
  struct Found {
    uint64_t filling = 0;
    DynVal* value = nullptr;
    size_t slot = 0;
  };
  [[gnu::always_inline]] DynVal* TryGet(uint64_t key, Found& found) const {
    if (found.filling == filling_) [[likely]]
      return found.value;
    size_t slot = found.slot;
    if (slot >= live_ || vars_[slot].first != key) {
      slot = SlotOf(key);
      if (slot == live_) return nullptr;
    }
    found = {filling_, vars_[slot].second, slot};
    return found.value;
  }
  DynVal* Get(const HashedName& key) const;
  void Clear() { ClearFrom(0); }
  // Lets go of the names from this slot on, and keeps those before it. When there are none, every value stays where it
  // was, and so does the filling: a function's frame that keeps its parameters from call to call, with nothing else
  // among its variables, is found again without a look-up by each place that reads it.
  //
  // With `keep_spares`, a value that holds nothing but numbers, and that nobody holds but the dictionary, stays in its
  // slot as a spare, out of sight, for SetCopy or SetPlain of the same name in the same slot: a function's locals that
  // are numbers take no value from the pool in the next call, nor give one back as it ends. Anything else that a name
  // held (a text, an object, a value that a capture, a reference or the stack holds too) goes as before. When every
  // name stays as a spare, and the same names take them back in their slots with nothing else changed in between, the
  // dictionary is as it was before it was cleared, and takes its filling back: each place finds its variable as it
  // found it last, without a look.
  void ClearFrom(size_t slot, bool keep_spares = false) {
    if (slot >= live_) return;
    const Refill before{filling_, live_};
    refill_ = {};
    if (!keep_spares) {
      DropFrom(slot);
    } else if (KeepSparesFrom(slot)) {
      refill_ = before;
    }
    filling_ = ++last_stamp_;
  }

  // For a place that finds several names at once and keeps where they were. A slot holds the same name for as long as
  // the stamp stays; its value is the same for as long as the filling stays.
  uint64_t stamp() const { return stamp_; }
  uint64_t filling() const { return filling_; }
  size_t live() const { return live_; }
  // The slot of a live name, or `live()` when there is none.
  size_t SlotOf(const HashedName& key) const { return SlotOf(key.n); }
  DynVal* At(size_t slot) const { return vars_[slot].second; }
  // The spare of the name in the first slot that is not live, which becomes live with it: a name has one slot, so it
  // is no live variable. Null when there is none.
  [[gnu::always_inline]] DynVal* TakeSpare(uint64_t key) {
    if (live_ < vars_.size() && vars_[live_].first == key && vars_[live_].second) [[likely]] {
      DynVal* spare = vars_[live_++].second;
      if (live_ == refill_.live) [[likely]]
        filling_ = refill_.filling;
      return spare;
    }
    return nullptr;
  }
  // A live name takes another value in its slot.
  void ReplaceAt(size_t slot, DynVal* val) {
    refill_ = {};
    val->RefMod(kTake);
    std::exchange(vars_[slot].second, val)->RefMod(kDrop);
    filling_ = ++last_stamp_;
  }
  void CopyFrom(const DynValDict& other);

 private:
  // A dictionary that is filled again in the order of its last filling, as a function's variables are, takes each
  // name back into its slot.
  void Set(uint64_t key, DynVal* val) {
    if (live_ < vars_.size() && vars_[live_].first == key) [[likely]] {
      val->RefMod(kTake);
      refill_ = {};
      if (DynVal* spare = std::exchange(vars_[live_++].second, val)) [[unlikely]]
        spare->RefMod(kDrop);
      return;
    }
    SetAnew(key, val);
  }
  void SetAnew(uint64_t key, DynVal* val);
  void DropFrom(size_t first);
  // False when it let go of any.
  bool KeepSparesFrom(size_t first);
  void DropSpares();
  size_t SlotOf(uint64_t key) const {
    size_t slot = 0;
    while (slot < live_ && vars_[slot].first != key) ++slot;
    return slot;
  }
  DynVal* Find(uint64_t key) const {
    const size_t slot = SlotOf(key);
    return slot == live_ ? nullptr : vars_[slot].second;
  }

  void Restamp() {
    stamp_ = filling_ = ++last_stamp_;
    refill_ = {};
  }

  // Scopes are small, and unlike a hash map this allocates nothing when it is filled again. The names beyond the live
  // ones are those that the dictionary held before it was cleared, in their slots, each with its spare or null.
  std::vector<std::pair<uint64_t, DynVal*>> vars_;
  size_t live_ = 0;
  uint64_t stamp_ = ++last_stamp_;
  uint64_t filling_ = stamp_;
  // The filling and the count of names before the last clearing that kept them all as spares, while nothing else has
  // changed the slots since.
  struct Refill {
    uint64_t filling = 0;
    size_t live = 0;
  };
  Refill refill_;
  static inline uint64_t last_stamp_ = 0;
};

// Where one place of a script finds its variable, in the current scope and among the globals. The builder expects the
// name in the slot where it will be, so that a place looks for its name once, even in the first run of each call.
struct VarSlot {
  HashedName name;
  DynValDict::Found local;
  DynValDict::Found global;
};

}  // namespace tql
