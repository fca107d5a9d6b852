#include "script/runtime/values/dyn_val.h"

#include <deque>

namespace tql {

// Owns every value there is, and queues the free ones through the values themselves.
class DynVal::Pool {
 public:
  DynVal* Create() {
    ++pool_miss;
    return &values_.emplace_back();
  }

  void Enqueue(DynVal* value) {
    value->refs_ = kPooled;
    (count_++ == 0 ? first_ : last_->next_in_pool_) = value;
    last_ = value;
  }

  DynVal* Dequeue() {
    --count_;
    return std::exchange(first_, first_->next_in_pool_);
  }

  int32_t count() const { return count_; }

 private:
  std::deque<DynVal> values_;
  DynVal* first_ = nullptr;
  DynVal* last_ = nullptr;
  int32_t count_ = 0;
};

DynVal* DynVal::New() {
  Pool& pool = Immortal<Pool>();
  if (pool.count() == 0) return pool.Create();
  ++pool_hit;
  DynVal* value = pool.Dequeue();
  value->refs_ = 0;
  value->Reset();
  return value;
}

void DynVal::Del(DynVal* dv) {
  if (dv->refs_ != 0) Fail("Deleting invalid object, refs {}", dv->refs_);
  Pool& pool = Immortal<Pool>();
  if (pool.count() == 0) PoolAlloc(1);  // Or the next New would wipe a value that is still being read.
  pool.Enqueue(dv);
  if (pool.count() > pool_miss) Fail("Unbalanced New/Del {} {}", pool.count(), pool_miss);
}

void DynVal::PoolAlloc(int num) {
  Pool& pool = Immortal<Pool>();
  for (int i = 0; i < num; ++i) pool.Enqueue(pool.Create());
}

void DynVal::Reset() {
  type_ = NONE;
  _num = _num2 = _num3 = _num4 = _num5 = 0;
  str_.clear();
  refc_ = nullptr;
  obj_ = nullptr;
}

DynVal* DynVal::SetNum(double n) {
  Reset();
  type_ = NUMBER;
  _num = n;
  return this;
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
  refc_ = dynamic_cast<DynValRefcounted*>(o.get());
  obj_ = std::move(o);
  return this;
}

DynVal* DynVal::SetNil() { return SetObj(nullptr); }

void DynVal::ValueCopyFrom(const DynVal& dv) {
  type_ = dv.type_;
  _num = dv._num;
  _num2 = dv._num2;
  _num3 = dv._num3;
  _num4 = dv._num4;
  _num5 = dv._num5;
  if (!str_.empty() || !dv.str_.empty()) str_ = dv.str_;
  refc_ = dv.refc_;
  obj_ = dv.obj_;
}

DynVal* DynVal::ValueClone() const {
  DynVal* clone = New();
  clone->ValueCopyFrom(*this);
  return clone;
}

void DynVal::Overwrite(const DynVal& dv) {
  // Releasing may drop holders of this very value, so it comes last.
  const Ref<DynValRefcounted> old_payload = refc_;
  const int32_t holders = refs_;
  ValueCopyFrom(dv);
  for (int i = 0; refc_ && i < holders; ++i) refc_->Retain();
  for (int i = 0; old_payload && i < holders; ++i) old_payload->Release();
}

bool DynVal::IsEqual(const DynVal& other) const {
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
