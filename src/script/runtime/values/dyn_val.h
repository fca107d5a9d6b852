// Every datum that a script handles: a tagged number, text or object, counted by its holders and pooled.
//
// Values are never freed, and their pool is first in, first out. A value released into an empty pool goes in behind a
// fresh one. So a value that has just been released can still be read, and the next New never hands it out. That is
// how arguments are read after they are popped.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "script/runtime/values/dyn_val_refcounted.h"

namespace tql {

// What RefMod does: one flag for the payload, which acts first, and one for the value.
enum RefOp : uint8_t {
  kInc = 0x01,
  kDec = 0x02,
  kDecNoDel = 0x04,
  kTryDel = 0x08,
  kPayloadInc = 0x10,
  kPayloadDec = 0x20,
  kPayloadDecNoDel = 0x40,
  kPayloadTryDel = 0x80,

  kTake = kPayloadInc | kInc,
  kDrop = kPayloadDec | kDec,
  kDropForReading = kPayloadDecNoDel | kDec,
  kDropKeeping = kPayloadDecNoDel | kDecNoDel,
};

class DynVal {
 public:
  enum Kind : uint8_t { NONE, NUMBER, BOOL, STRING, OBJ, NIL, ENCODED };

  DynVal() = default;
  DynVal(const DynVal&) = delete;

  // A new value has no holder. Push it, store it, or give it back with Del.
  static DynVal* New();
  static DynVal* NewNum(double n) { return New()->SetNum(n); }
  // A number or a boolean of this kind.
  static DynVal* NewPlain(Kind kind, double n) {
    DynVal* value = New();
    value->type_ = kind;
    value->_num = n;
    return value;
  }
  static DynVal* NewBool(bool b) { return New()->SetBool(b); }
  static DynVal* NewStr(std::string_view s) { return New()->SetStr(s); }
  static DynVal* NewObj(Ref<Object> o) { return New()->SetObj(std::move(o)); }
  static DynVal* NewNil() { return New()->SetNil(); }
  static void Del(DynVal* dv);
  static void PoolAlloc(int num);

  Kind type() const { return type_; }
  double num() const { return _num; }
  // Only the number 1 is true.
  bool bval() const { return _num == 1; }
  const std::string& str() const { return str_; }
  const Ref<Object>& obj() const { return obj_; }
  // The object again, when it counts its holders.
  DynValRefcounted* payload() const { return refc_; }
  int32_t refs() const { return refs_; }
  // A number or a boolean, and nothing else. The other numbers are tested for zero by their bits, less the sign.
  bool IsBareNumberOrBool() const {
    const auto bits = [](double number) { return std::bit_cast<uint64_t>(number); };
    return (type_ == NUMBER || type_ == BOOL) && ((bits(_num2) | bits(_num3) | bits(_num4) | bits(_num5)) << 1) == 0 &&
           is_bare();
  }

  // Nothing but its kind and its numbers: no text and no object. One test of the three, as every plain write asks.
  bool is_bare() const {
    return (reinterpret_cast<uintptr_t>(refc_) | reinterpret_cast<uintptr_t>(obj_.get()) | str_.size()) == 0;
  }

  // These neither retain the new payload nor release the old one: they are for values that nobody holds yet.
  void Reset();
  DynVal* SetNum(double n);
  DynVal* SetBool(bool b);
  DynVal* SetStr(std::string_view s);
  DynVal* SetObj(Ref<Object> o);  // Null gives NIL.
  DynVal* SetNil();
  void ValueCopyFrom(const DynVal& dv);

  DynVal* ValueClone() const;
  // Takes another value's content in place, so that every holder sees it and holds the new payload.
  void Overwrite(const DynVal& dv) {
    if (is_bare() && dv.is_bare()) [[likely]]
      return CopyKindAndNumbers(dv);
    OverwriteHeld(dv);
  }
  // As Overwrite with a new number or boolean. False, with nothing done, for a value that holds an object or a text.
  bool TryOverwriteWithPlain(Kind kind, double n) {
    if (!is_bare()) return false;
    type_ = kind;
    _num = n;
    _num2 = _num3 = _num4 = _num5 = 0;
    return true;
  }

  void RefMod(RefOp op);
  bool IsEqual(const DynVal& other) const;
  std::string ToString() const;

  // Bindings keep vectors, rotations and colours here, in a value of kind NONE.
  double _num = 0;
  double _num2 = 0;
  double _num3 = 0;
  double _num4 = 0;
  double _num5 = 0;

  static inline int32_t pool_hit = 0;
  static inline int32_t pool_miss = 0;

 private:
  static DynVal* Create();
  void CopyKindAndNumbers(const DynVal& dv) {
    type_ = dv.type_;
    _num = dv._num;
    _num2 = dv._num2;
    _num3 = dv._num3;
    _num4 = dv._num4;
    _num5 = dv._num5;
  }
  void OverwriteHeld(const DynVal& dv);
  static void Enqueue(DynVal* value) {
    if (free_count_ == queue_room_) [[unlikely]]
      GrowQueue();
    value->refs_ = kPooled;
    queue_[(queue_front_ + free_count_++) & (queue_room_ - 1)] = value;
  }
  [[gnu::cold]] static void GrowQueue();
  [[noreturn, gnu::cold]] static void FailDel(int32_t refs);
  [[noreturn, gnu::cold]] static void FailUnbalanced();

  // The free values, oldest first: a ring of pointers whose room is a power of two, made with room for 64 and doubled
  // when full. All the values there are belong to a pool of their own.
  static inline DynVal** queue_ = nullptr;
  static inline int32_t queue_room_ = 0;
  static inline int32_t queue_front_ = 0;
  static inline int32_t free_count_ = 0;

  int32_t refs_ = 0;
  Kind type_ = NONE;
  DynValRefcounted* refc_ = nullptr;  // obj_ again, when it counts its holders.
  Ref<Object> obj_;
  std::string str_;
};

// A number or a boolean, or what a kind and a number tell of any value.
struct PlainValue {
  double num;
  DynVal::Kind kind;
};

// Whether the value is nothing but a number or a boolean, which then goes to `plain`.
inline bool TryPlain(const DynVal& value, PlainValue& plain) {
  if (!value.IsBareNumberOrBool()) return false;
  plain = {value.num(), value.type()};
  return true;
}

// Gives a value back to the pool at the end of the scope, unless it has found a holder by then.
class TempVal {
 public:
  explicit TempVal(DynVal* value) : value_(value) {}
  TempVal(const TempVal&) = delete;
  ~TempVal() { value_->RefMod(kTryDel); }

  operator DynVal*() const { return value_; }
  DynVal* operator->() const { return value_; }

 private:
  DynVal* value_;
};

inline DynVal* DynVal::New() {
  if (free_count_ == 0) [[unlikely]]
    return Create();
  ++pool_hit;
  --free_count_;
  DynVal* value = queue_[queue_front_];
  queue_front_ = (queue_front_ + 1) & (queue_room_ - 1);
  value->refs_ = 0;
  value->Reset();
  return value;
}

inline void DynVal::Del(DynVal* dv) {
  if (dv->refs_ != 0) [[unlikely]]
    FailDel(dv->refs_);
  if (free_count_ == 0) [[unlikely]]
    PoolAlloc(1);  // Or the next New would wipe a value that is still being read.
  Enqueue(dv);
  if (free_count_ > pool_miss) [[unlikely]]
    FailUnbalanced();
}

inline void DynVal::Reset() {
  type_ = NONE;
  _num = _num2 = _num3 = _num4 = _num5 = 0;
  str_.clear();
  refc_ = nullptr;
  if (obj_.is_set()) obj_ = nullptr;
}

inline DynVal* DynVal::SetNum(double n) {
  Reset();
  type_ = NUMBER;
  _num = n;
  return this;
}

[[gnu::always_inline]] inline void DynVal::RefMod(RefOp op) {
  if (refc_) {
    if (op & kPayloadInc) {
      refc_->Retain();
    } else if (op & (kPayloadDec | kPayloadDecNoDel)) {
      refc_->Release(op & kPayloadDec);
    } else if (op & kPayloadTryDel) {
      refc_->TryDel();
    }
  }
  if (op & kInc) return CountUp(refs_);
  if (op & (kDec | kDecNoDel)) CountDown(refs_);
  const bool may_delete = op & kDec || (op & kTryDel && !(op & kDecNoDel));
  if (may_delete && refs_ == 0) Del(this);
}

}  // namespace tql
