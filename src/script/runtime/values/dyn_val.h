// Every datum that a script handles: a tagged number, text or object, counted by its holders and pooled.
//
// Values are never freed, and their pool is first in, first out. So a value that has just been released can still be
// read, and the next New never hands it out. That is how arguments are read after they are popped.
#pragma once

#include <string>
#include <string_view>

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
  int32_t refs() const { return refs_; }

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
  void Overwrite(const DynVal& dv);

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
  class Pool;

  int32_t refs_ = 0;
  Kind type_ = NONE;
  DynValRefcounted* refc_ = nullptr;  // obj_ again, when it counts its holders.
  Ref<Object> obj_;
  std::string str_;
  DynVal* next_in_pool_ = nullptr;
};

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

inline void DynVal::RefMod(RefOp op) {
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
