/*
 * Stores pointers to values, and holds each value and its payload once for every slot it fills. A
 * value in two slots is therefore held twice, and leaving a slot gives back one hold.
 */
#include "script/runtime/values/dyn_val_list.h"

#include "engine/base/engine_log.h"

namespace tql {

// A list that was dropped without TryDel still gives its values back.
DynValList::~DynValList() {
  engine::Guarded([this] { Clear(); });
}

Ref<DynValList> DynValList::Of(const DynVal& value) {
  if (Ref<DynValList> list = value.obj().As<DynValList>()) return list;
  // A value without an object has no class to name, so the message shows its text, such as <NIL>.
  const Object* object = value.obj().get();
  Fail<UserError>("Not a DynValList: {}", object ? ClassNameOf(*object) : value.ToString());
}

DynVal* DynValList::At(int idx) const {
  if (idx < 0 || idx >= Count()) Fail("Index {} is out of range for an array of {}", idx, Count());
  return lst_[idx];
}

void DynValList::SetAt(int idx, DynVal* dv) {
  DynVal* old = At(idx);
  dv->RefMod(kTake);  // First, as both may hold the same payload.
  lst_[idx] = dv;
  old->RefMod(kDrop);
}

void DynValList::Add(DynVal* dv) {
  dv->RefMod(kTake);
  lst_.push_back(dv);
}

void DynValList::RemoveAt(int idx) {
  DynVal* old = At(idx);
  // The slot goes before the hold does, so the list never points to a value it has released.
  lst_.erase(lst_.begin() + idx);
  old->RefMod(kDrop);
}

void DynValList::Clear() {
  for (DynVal* value : lst_) value->RefMod(kDrop);
  lst_.clear();
}

int DynValList::IndexOf(const DynVal* dv) const {
  const auto found = std::ranges::find(lst_, dv);
  return found == lst_.end() ? -1 : static_cast<int>(found - lst_.begin());
}

// Takes out the first match only: removing a from a, b, a leaves b, a.
bool DynValList::Remove(const DynVal* dv) {
  const int idx = IndexOf(dv);
  if (idx >= 0) RemoveAt(idx);
  return idx >= 0;
}

}  // namespace tql
