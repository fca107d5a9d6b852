/*
 * Holds the less frequent work on values: making them, growing the ring of free ones, setting and
 * copying content, and reporting broken counts. Values come from one store that outlives their
 * use, while the ring only points to them.
 */
#include "script/runtime/values/dyn_val.h"

#include <deque>
#include <utility>

namespace tql {
namespace {

// Every value there is. None is ever freed.
struct AllValues {
  // A deque leaves its elements where they are when it grows at the end, so pointers to values
  // stay good.
  std::deque<DynVal> values;
};

}  // namespace

DynVal* DynVal::Create() {
  // Counts each value made, for PoolAlloc too, so Del can tell that more are free than exist.
  ++pool_miss;
  return &Immortal<AllValues>().values.emplace_back();
}

void DynVal::FailDel(int32_t refs) { Fail("Deleting invalid object, refs {}", refs); }

void DynVal::FailUnbalanced() { Fail("Unbalanced New/Del {} {}", free_count_, pool_miss); }

void DynVal::PoolAlloc(int num) {
  for (int i = 0; i < num; ++i) Enqueue(Create());
}

// The queue's order is kept: its values are laid out again from the front, in the larger ring.
void DynVal::GrowQueue() {
  const int32_t room = queue_room_ == 0 ? 64 : 2 * queue_room_;
  auto* grown = new DynVal*[room];
  // With room for 64 and the front at 10, slots 10 to 63 move to 0 to 53, and slots 0 to 9 follow
  // at 54 to 63.
  for (int32_t i = 0; i < free_count_; ++i) grown[i] = queue_[(queue_front_ + i) & (queue_room_ - 1)];
  delete[] std::exchange(queue_, grown);
  queue_room_ = room;
  queue_front_ = 0;
}

DynVal* DynVal::SetBool(bool b) {
  SetNum(b ? 1 : 0);
  type_ = BOOL;
  return this;
}

DynVal* DynVal::SetStr(std::string_view s) {
  Reset();
  type_ = STRING;
  str_ = s;
  return this;
}

DynVal* DynVal::SetObj(Ref<Object> o) {
  Reset();
  type_ = o.is_set() ? OBJ : NIL;
  // Must come before the move below, which empties o.
  refc_ = dynamic_cast<DynValRefcounted*>(o.get());
  obj_ = std::move(o);
  return this;
}

DynVal* DynVal::SetNil() { return SetObj(nullptr); }

void DynVal::ValueCopyFrom(const DynVal& dv) {
  CopyKindAndNumbers(dv);
  if (!str_.empty() || !dv.str_.empty()) str_ = dv.str_;
  refc_ = dv.refc_;
  obj_ = dv.obj_;
}

DynVal* DynVal::ValueClone() const {
  DynVal* clone = New();
  clone->ValueCopyFrom(*this);
  return clone;
}

void DynVal::OverwriteHeld(const DynVal& dv) {
  // Releasing may drop holders of this very value, so it comes last.
  const Ref<DynValRefcounted> old_payload = refc_;
  const int32_t holders = refs_;
  ValueCopyFrom(dv);
  // Each holder counts once on the payload too, so with three holders the new payload gains three
  // and the old one loses three.
  for (int i = 0; refc_ && i < holders; ++i) refc_->Retain();
  for (int i = 0; old_payload && i < holders; ++i) old_payload->Release();
}

bool DynVal::IsEqual(const DynVal& other) const {
  // A NaN among the numbers makes a value unequal even to itself.
  return type_ == other.type_ && _num == other._num && _num2 == other._num2 && _num3 == other._num3 &&
         _num4 == other._num4 && _num5 == other._num5 && str_ == other.str_ && obj_ == other.obj_;
}

std::string DynVal::ToString() const {
  switch (type_) {
    case NUMBER: return ::fmt::format("{}:<NUMBER>", _num);
    case BOOL: return bval() ? "True:<BOOL>" : "False:<BOOL>";
    case STRING: return str_ + ":<STRING>";
    case OBJ: return ClassNameOf(*obj_) + ":<OBJ>";
    case NIL: return "<NIL>";
    case ENCODED: return "<ENCODED>";
    default: return ::fmt::format("DYNVAL: type:{}", static_cast<int>(type_));
  }
}

}  // namespace tql
