// Pools that hand out objects by an integer id. An object never moves, and keeps its state from one user to the next.
#pragma once

#include <deque>
#include <map>

#include "engine/base/object.h"

namespace mochi {

template <class T>
class FreeList {
 public:
  struct Item {
    int32_t id;
    int32_t next_free;
    T obj{};
  };

  explicit FreeList(int32_t capacity) { Grow(std::max(capacity, 1)); }

  int32_t Count() const { return std::ssize(items_); }
  Item& Request() {
    Item& item = items_[first_free_];
    first_free_ = item.next_free;
    if (first_free_ < 0) Grow(2 * Count());
    return item;
  }
  void Release(int32_t idx) { items_.at(idx).next_free = std::exchange(first_free_, idx); }
  void Release(const Item& item) { Release(item.id); }

 private:
  void Grow(int32_t amount) {
    first_free_ = Count();
    for (int32_t left = amount - 1; left >= 0; --left) items_.push_back({Count(), left > 0 ? Count() + 1 : -1});
  }

  std::deque<Item> items_;
  int32_t first_free_ = -1;
};

template <class T>
class Registry {
 public:
  explicit Registry(int32_t capacity) : free_(capacity) {}

  int32_t Count() const { return std::ssize(items_); }
  int32_t Capacity() const { return free_.Count(); }

  // False when the id is new, and the caller has to prepare the object.
  bool Request(int32_t id, T*& res) {
    const auto [entry, is_new] = items_.try_emplace(id);
    if (is_new) entry->second = &free_.Request();
    res = &entry->second->obj;
    return !is_new;
  }
  void Release(int32_t id) {
    if (const auto entry = items_.extract(id)) free_.Release(*entry.mapped());
  }

 private:
  FreeList<T> free_;
  std::map<int32_t, typename FreeList<T>::Item*> items_;
};

// Like Registry, but an object is also taken back once the key that it was requested for is gone. Ids are not 0.
template <class T>
class WeakRegistry {
 public:
  int32_t Count() const { return std::ssize(items_); }
  int32_t CountIndices() const { return std::ssize(indices_); }

  bool Request(const engine::Ref<engine::Object>& key, int32_t id, T*& res) {
    const bool is_known = indices_.contains(id);
    if (!is_known) {
      Item& item = FindFree();
      indices_.erase(std::exchange(item.id, id));
      item.key = key;
      indices_[id] = &item;
    }
    res = &indices_[id]->obj;
    return is_known;
  }
  void Release(int32_t id) {
    if (const auto entry = indices_.extract(id)) {
      entry.mapped()->key = nullptr;
      entry.mapped()->id = 0;
    }
  }

 private:
  struct Item {
    engine::Link<engine::Object> key;
    int32_t id = 0;
    T obj{};
  };

  Item& FindFree() {
    for (Item& item : items_) {
      if (!item.key) return item;
    }
    return items_.emplace_back();
  }

  std::map<int32_t, Item*> indices_;
  std::deque<Item> items_;
};

}  // namespace mochi
