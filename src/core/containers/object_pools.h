// Pools that hand out short-lived objects again instead of making new ones.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/object.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/time.h"

namespace mochi {

// What a pool hands out: a Ref for an Object, which the game shares freely, else a shared pointer.
template <class T>
using Pooled = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, std::shared_ptr<T>>;

// Holds objects of any type.
class ObjPool {
 public:
  // An Object that was given back but is still held elsewhere (a server call whose answer may yet come) is not handed
  // out again until it is let go, so that nothing writes into it once it serves someone else.
  template <class T>
  Pooled<T> Request() {
    for (PoolItem& item : pool_) {
      const auto* object = std::any_cast<Pooled<T>>(&item.obj);
      if (!object || !item.is_available()) continue;
      if constexpr (std::is_base_of_v<engine::Object, T>) {
        if (object->get()->ref_count() > 1) continue;
      }
      ++Hits;
      item.used = true;
      return *object;
    }
    ++Miss;
    Pooled<T> object;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      object = engine::New<T>();
    } else {
      object = std::make_shared<T>();
    }
    pool_.push_back({.obj = object, .address = AddressOf(object)});
    return object;
  }

  // With `delay_frame` the object is not handed out again in this frame. A free or foreign object is ignored.
  template <class P>
  void Release(const P& obj, bool delay_frame) {
    const auto item = std::ranges::find(pool_, AddressOf(obj), &PoolItem::address);
    if (item == pool_.end() || !std::exchange(item->used, false)) return;
    item->frame_freed = delay_frame ? engine::Time::frame_count() : 0;
  }

  void RemoveUnused() { std::erase_if(pool_, std::not_fn(&PoolItem::used)); }
  void Clear() { *this = {}; }
  int Count() const { return std::ssize(pool_); }
  int CountUsed() const { return std::ranges::count_if(pool_, &PoolItem::used); }

  int32_t Hits = 0;
  int32_t Miss = 0;

 private:
  // An Object by its identity, so that a Ref to one of its bases finds it too.
  template <class P>
  static const void* AddressOf(const P& object) {
    if constexpr (requires { object.identity(); }) {
      return object.identity();
    } else {
      return object.get();
    }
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
Pooled<T> Reuse() {
  Pooled<T> object = engine::Immortal<ObjPool>().Request<T>();
  object->reset();
  return object;
}

template <class P>
void Release(const P& object, bool one_frame_delay) {
  engine::Immortal<ObjPool>().Release(object, one_frame_delay);
}

inline void RemoveUnused() { engine::Immortal<ObjPool>().RemoveUnused(); }

// Gives an object back when the guard goes out of scope, however its holder ends.
template <class P>
[[nodiscard]] auto GiveBack(P object) {
  return engine::ScopeExit([object = std::move(object)] { Release(object, false); });
}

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
