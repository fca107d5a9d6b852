// A stack of fixed capacity, which fails instead of growing.
#pragma once

#include <algorithm>
#include <array>

#include "script/runtime/util.h"

namespace tql {

template <class T, int kCapacity>
class FastStack {
 public:
  void Push(const T& item) {
    if (head_idx_ == kCapacity) Fail("A script stack is full at {} entries", kCapacity);
    storage_[head_idx_++] = item;
  }
  // Fails as a push would, unless there is room for `count` more entries.
  void Reserve(int count) const {
    if (count > kCapacity - head_idx_) [[unlikely]]
      Fail("A script stack is full at {} entries", kCapacity);
  }
  const T& Peek() const {
    if (head_idx_ == 0) Fail("A script stack is empty");
    return storage_[head_idx_ - 1];
  }
  T PeekOrNull() const { return head_idx_ == 0 ? T{} : storage_[head_idx_ - 1]; }
  T Pop() {
    const T item = Peek();
    --head_idx_;
    return item;
  }

  void RemoveAtFast(int idx) {
    MoveTo(idx, head_idx_ - 1);
    --head_idx_;
  }
  // Moves an entry up; those that it passes keep their order.
  void MoveTo(int src, int dst) { std::rotate(begin() + src, begin() + src + 1, begin() + dst + 1); }
  void CutBackTo(int count) { head_idx_ = std::clamp(count, 0, head_idx_); }
  // Takes the top entry away, when there is one.
  void DropTop() {
    if (head_idx_ > 0) --head_idx_;
  }
  void Clear() { head_idx_ = 0; }

  int Count() const { return head_idx_; }
  // How many more entries it takes.
  int Room() const { return kCapacity - head_idx_; }
  // Index 0 is the bottom.
  const T& operator[](int idx) const { return storage_[idx]; }
  T* begin() { return storage_.data(); }
  T* end() { return begin() + head_idx_; }

 private:
  std::array<T, kCapacity> storage_{};
  int head_idx_ = 0;
};

}  // namespace tql
