// Pools that hand out short-lived objects again instead of making new ones.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/scene/time.h"

namespace mochi {

// Holds objects of any type.
class ObjPool {
 public:
  template <class T>
  std::shared_ptr<T> Request() {
    for (PoolItem& item : pool_) {
      const auto* object = std::any_cast<std::shared_ptr<T>>(&item.obj);
      if (!object || !item.is_available()) continue;
      ++Hits;
      item.used = true;
      return *object;
    }
    ++Miss;
    auto object = std::make_shared<T>();
    pool_.push_back({.obj = object, .address = object.get()});
    return object;
  }

  // With `delay_frame` the object is not handed out again in this frame. A free or foreign object is ignored.
  template <class T>
  void Release(const std::shared_ptr<T>& obj, bool delay_frame) {
    const auto item = std::ranges::find(pool_, obj.get(), &PoolItem::address);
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
std::shared_ptr<T> Reuse() {
  std::shared_ptr<T> object = engine::Immortal<ObjPool>().Request<T>();
  object->reset();
  return object;
}

template <class T>
void Release(const std::shared_ptr<T>& object, bool one_frame_delay) {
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
