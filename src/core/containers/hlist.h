// Containers that keep a handful of items inside their owner, and check every index.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "core/error.h"
#include "engine/math/random.h"

namespace mochi {

// Each indexed access passes through Checked, so a bad index throws before a slot is touched;
// iterating over slots directly is not checked.
template <class T, int kSize>
struct InlineArray {
  T& operator[](int index) { return slots[Checked(index)]; }
  const T& operator[](int index) const { return slots[Checked(index)]; }
  static int Checked(int index) {
    Error::Verify(index >= 0 && index < kSize, "Too large idx {0}", index);
    return index;
  }

  std::array<T, kSize> slots{};
};

template <class T>
using Array2 = InlineArray<T, 2>;
template <class T>
using Array3 = InlineArray<T, 3>;
template <class T>
using Array4 = InlineArray<T, 4>;
template <class T>
using Array8 = InlineArray<T, 8>;
template <class T>
using Array16 = InlineArray<T, 16>;

// The live items are slots 0 to count_ - 1, bottom first. Indexing checks against CAPACITY and not
// the count, and that one check also stops a push onto a full stack and a pop from an empty one.
template <class T>
class FixedStack {
 public:
  static constexpr int CAPACITY = 16;

  int Count() const { return count_; }
  bool IsFull() const { return count_ == CAPACITY; }
  void Clear() { count_ = 0; }

  // Any slot, whatever the count.
  T& operator[](int index) {
    Error::Verify(index >= 0 && index < CAPACITY, "Out of range idx {0}", index);
    return slots_[index];
  }
  T& Current() { return (*this)[count_ - 1]; }
  void Push(T item) {
    (*this)[count_] = std::move(item);
    // Counted only after the write: on a full stack index 16 throws above, and the count stays 16.
    ++count_;
  }
  T Pop() {
    // Leaves an empty value in the slot, so the stack keeps no hold on what it gave out. When
    // empty, Current asks for index -1 and throws before the count changes.
    T top = std::exchange(Current(), T());
    --count_;
    return top;
  }
  // Takes the bottom item.
  T Shift() {
    // Brings the bottom item to the top for Pop and keeps the others in order: 1, 2, 3 becomes 2,
    // 3, 1. An empty stack skips this, as the range would be invalid, and Pop throws.
    if (count_ > 0) std::rotate(slots_.begin(), slots_.begin() + 1, slots_.begin() + count_);
    return Pop();
  }

 private:
  std::array<T, CAPACITY> slots_{};
  int count_ = 0;
};

// A list that allocates only from its 17th item on. It is a contiguous range, and a copy has items of its own.
template <class T>
class HList {
 public:
  using value_type = T;
  static constexpr int CAPACITY = 16;

  HList() = default;
  HList(std::initializer_list<T> items) { AddRange(items); }
  explicit HList(const std::vector<T>& items) { AddRange(items); }
  HList(const HList& other) { AddRange(other); }
  // The new list starts empty, so the swap leaves `other` empty and usable.
  HList(HList&& other) noexcept { Swap(other); }
  // Taken by value, so the copy or move is done before this list changes, and assigning a list to
  // itself is harmless.
  HList& operator=(HList other) noexcept {
    Swap(other);
    return *this;
  }

  int Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The heap buffer, once there is one, replaces the inline storage entirely; items are never
  // split between the two.
  T* begin() { return fallback_ ? fallback_.get() : storage_.data(); }
  const T* begin() const { return fallback_ ? fallback_.get() : storage_.data(); }
  T* end() { return begin() + count_; }
  const T* end() const { return begin() + count_; }

  T& operator[](int index) { return begin()[Validate(index)]; }
  const T& operator[](int index) const { return begin()[Validate(index)]; }
  T LastOrDefault(T def_value = T()) const { return IsEmpty() ? def_value : end()[-1]; }
  const T& Random() const { return (*this)[engine::Random::Int(0, count_)]; }

  int IndexOf(const T& item) const {
    const T* found = std::find(begin(), end(), item);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  std::vector<T> ToList() const { return {begin(), end()}; }

  // By value, so that an item of this same list is already copied out before Fallback moves the
  // buffer.
  void Add(T item) {
    if (count_ == capacity_) Fallback();
    begin()[count_++] = std::move(item);
  }
  void push_back(T item) { Add(std::move(item)); }
  // By position, so that a list can be added to itself.
  void AddRange(const std::ranges::random_access_range auto& items) {
    // The count is read once, or adding a list to itself would never end; begin is asked again
    // each time, since Add may change the buffer.
    for (size_t i = 0, count = std::size(items); i < count; ++i) Add(std::begin(items)[i]);
  }

  void RemoveAt(int index) {
    // Removing index 1 from a, b, c, d shifts c and d down, then empties slot 3. This keeps the
    // order but costs a move for each later item.
    std::move(begin() + Validate(index) + 1, end(), begin() + index);
    begin()[--count_] = T();
  }
  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index >= 0) RemoveAt(index);
    return index >= 0;
  }
  // The empty value when there is none.
  T Pop() { return IsEmpty() ? T() : std::exchange(begin()[--count_], T()); }
  // Popping each item resets its slot, which releases what it held; a heap buffer is kept for
  // reuse.
  void Clear() {
    while (count_ > 0) Pop();
  }

  void Shuffle() {
    // Position i is settled by a draw from i onwards, so earlier positions are not touched again.
    for (int i = 0; i < count_; ++i) std::iter_swap(begin() + i, begin() + engine::Random::Int(i, count_));
  }

 private:
  int Validate(int index) const {
    Error::Verify(index >= 0 && index < count_, "Index {0} is out of bounds. Total elements: {1}", index, count_);
    return index;
  }
  void Fallback() {
    auto larger = std::make_unique<T[]>(capacity_ *= 2);
    // begin() must still give the old buffer here, so fallback_ is replaced only afterwards. The
    // first growth goes from 16 to 32.
    std::move(begin(), end(), larger.get());
    fallback_ = std::move(larger);
  }
  void Swap(HList& other) {
    // This swaps the inline items one by one, so pointers to them do not follow a moved list.
    std::swap(storage_, other.storage_);
    std::swap(fallback_, other.fallback_);
    std::swap(count_, other.count_);
    std::swap(capacity_, other.capacity_);
  }

  std::array<T, CAPACITY> storage_{};
  std::unique_ptr<T[]> fallback_;
  int count_ = 0;
  int capacity_ = CAPACITY;
};

namespace HListHelpExtensions {

template <std::ranges::range Items>
auto ToHList(Items&& items) {
  HList<std::ranges::range_value_t<Items>> list;
  for (auto&& item : items) list.Add(item);
  return list;
}

}  // namespace HListHelpExtensions
}  // namespace mochi
