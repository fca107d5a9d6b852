// A value's payload that counts its holders, and goes back to its pool when it has none: a list, a dictionary or a
// function context. The count decides about reuse only; the memory is kept by Ref, like that of any Object.
#pragma once

#include <vector>

#include "script/runtime/util.h"

namespace tql {

// The count of a value or payload that lies in its pool.
inline constexpr int32_t kPooled = -1;

inline void CountUp(int32_t& refs) {
  if (refs == kPooled) Fail("Invalid state");
  ++refs;
}

inline void CountDown(int32_t& refs) {
  if (refs == kPooled) Fail("Invalid state");
  if (refs == 0) Fail("Double free");
  --refs;
}

class DynValRefcounted : public Object {
 public:
  // What a payload is, told by one load where a value's payload is read on every pass, as an element is.
  enum class Kind : uint8_t { List, Dict, Other };

  void Retain() { CountUp(refs_); }
  void Release(bool can_del = true) {
    CountDown(refs_);
    if (can_del) TryDel();
  }
  // Whoever has popped a payload calls this when done with it, so that a temporary one is reused.
  bool TryDel() {
    if (refs_ != 0) return false;
    Del();
    return true;
  }
  void Del() {
    if (refs_ != 0) Fail("Freeing invalid object, refs {}", refs_);
    refs_ = kPooled;
    ReturnToPool();
  }

  int32_t refs() const { return refs_; }
  Kind kind() const { return kind_; }

 protected:
  explicit DynValRefcounted(Kind kind = Kind::Other) : kind_(kind) {}

  void LeavePool() {
    if (refs_ != kPooled) Fail("Expected to be released, refs {}", refs_);
    refs_ = 0;
  }

 private:
  virtual void ReturnToPool() = 0;

  int32_t refs_ = 0;
  const Kind kind_;
};

// A container with one last-in, first-out pool for its whole class.
template <class T>
class PooledContainer : public DynValRefcounted {
 public:
  // T names its kind, as kKind.
  PooledContainer() : DynValRefcounted(T::kKind) {}

  static Ref<T> New() {
    if (pool().empty()) {
      ++pool_miss;
      return engine::New<T>();
    }
    ++pool_hit;
    Ref<T> container = std::move(pool().back());
    pool().pop_back();
    container->LeavePool();
    return container;
  }

  static inline int32_t pool_hit = 0;
  static inline int32_t pool_miss = 0;

 private:
  static std::vector<Ref<T>>& pool() { return Immortal<std::vector<Ref<T>>>(); }

  void ReturnToPool() final {
    Ref<T> self = static_cast<T*>(this);
    self->Clear();
    pool().push_back(std::move(self));
    if (std::ssize(pool()) > pool_miss) Fail("Unbalanced New/Del");
  }
};

}  // namespace tql
