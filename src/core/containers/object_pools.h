// Pools that hand out short-lived objects again instead of making new ones.
#pragma once

#include <algorithm>
#include <any>
#include <concepts>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/object.h"
#include "engine/scene/time.h"

namespace mochi {

// Holds objects of any type. Those with identity come as a Ref, the others as a shared pointer.
class ObjPool {
 public:
  template <class T>
  using Handle = std::conditional_t<std::derived_from<T, engine::Object>, engine::Ref<T>, std::shared_ptr<T>>;

  template <class T>
  Handle<T> Request() {
    for (PoolItem& item : pool_) {
      const auto* object = std::any_cast<Handle<T>>(&item.obj);
      if (!object || !item.is_available()) continue;
      ++Hits;
      item.used = true;
      return *object;
    }
    ++Miss;
    Handle<T> object = Make<T>();
    pool_.push_back({.obj = object, .address = object.get()});
    return object;
  }

  // With `delay_frame` the object is not handed out again in this frame. A free or foreign object is ignored.
  template <class T>
  void Release(const std::shared_ptr<T>& obj, bool delay_frame) {
    Release(static_cast<const void*>(obj.get()), delay_frame);
  }
  template <class T>
  void Release(const engine::Ref<T>& obj, bool delay_frame) {
    Release(static_cast<const void*>(obj.get()), delay_frame);
  }

  void RemoveUnused() { std::erase_if(pool_, std::not_fn(&PoolItem::used)); }
  void Clear() { *this = {}; }
  int Count() const { return std::ssize(pool_); }
  int CountUsed() const { return std::ranges::count_if(pool_, &PoolItem::used); }

  int32_t Hits = 0;
  int32_t Miss = 0;

 private:
  template <class T>
  static Handle<T> Make() {
    if constexpr (std::derived_from<T, engine::Object>) {
      return engine::New<T>();
    } else {
      return std::make_shared<T>();
    }
  }

  void Release(const void* address, bool delay_frame) {
    const auto item = std::ranges::find(pool_, address, &PoolItem::address);
    if (item == pool_.end() || !std::exchange(item->used, false)) return;
    item->frame_freed = delay_frame ? engine::Time::frame_count() : 0;
  }

  struct PoolItem {
    bool is_available() const { return !used && (frame_freed == 0 || frame_freed < engine::Time::frame_count()); }

    std::any obj;
    const void* address;
    bool used = true;
    int64_t frame_freed = 0;
  };

  std::vector<PoolItem> pool_;
};

// The shared pool of records and server calls. They are reset on their way out, not when they come back.
namespace MetaPool {

template <class T>
ObjPool::Handle<T> Reuse() {
  ObjPool::Handle<T> object = engine::Immortal<ObjPool>().Request<T>();
  object->reset();
  return object;
}

template <class Handle>
void Release(const Handle& object, bool one_frame_delay) {
  engine::Immortal<ObjPool>().Release(object, one_frame_delay);
}

inline void RemoveUnused() { engine::Immortal<ObjPool>().RemoveUnused(); }

}  // namespace MetaPool

// A stack of ready objects of one type, which it does not reset.
template <class T>
class SimplePool {
 public:
  explicit SimplePool(int init) {
    for (int i = 0; i < init; ++i) pool_.push_back(std::make_unique<T>());
  }

  std::unique_ptr<T> Request() {
    if (pool_.empty()) {
      ++miss;
      return std::make_unique<T>();
    }
    ++hit;
    std::unique_ptr<T> object = std::move(pool_.back());
    pool_.pop_back();
    return object;
  }
  void Release(std::unique_ptr<T> object) { pool_.push_back(std::move(object)); }
  void Clear() { pool_.clear(); }

  int32_t miss = 0;
  int32_t hit = 0;

 private:
  std::vector<std::unique_ptr<T>> pool_;
};

}  // namespace mochi
