// Holders of a value: across threads, from its first use, or without keeping it alive.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "engine/base/object.h"

namespace mochi {

template <class T>
class ThreadQueue {
 public:
  void Add(T item) {
    const std::scoped_lock lock(mutex_);
    items_.push_back(std::move(item));
  }
  // Takes the oldest item, or gives the empty value and false.
  bool TryGet(T& item) {
    const std::scoped_lock lock(mutex_);
    const bool has_item = !items_.empty();
    item = has_item ? std::move(items_.front()) : T();
    if (has_item) items_.pop_front();
    return has_item;
  }

 private:
  std::mutex mutex_;
  std::deque<T> items_;
};

// The getter runs once at most: after it has thrown, the value stays empty.
template <class T>
class LazyValue {
 public:
  explicit LazyValue(std::function<T()> getter) : getter_(std::move(getter)) {}

  const T& Value() const {
    if (const auto getter = std::exchange(getter_, nullptr)) value_ = getter();
    return value_;
  }

 private:
  mutable std::function<T()> getter_;
  mutable T value_{};
};

template <class T>
using WeakRef = engine::Link<T>;

}  // namespace mochi
