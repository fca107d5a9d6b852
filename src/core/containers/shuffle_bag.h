// Draws its items so that each comes once in every cycle of draws.
#pragma once

#include <vector>

#include "core/error.h"
#include "engine/math/random.h"

namespace mochi {

template <class T>
class ShuffleBag {
 public:
  explicit ShuffleBag(int capacity = 0) { data_.reserve(capacity); }

  int Capacity() const { return data_.capacity(); }
  int Size() const { return std::ssize(data_); }

  // Starts a new cycle.
  void Add(const T& item, int amount) {
    data_.insert(data_.end(), std::max(amount, 0), item);
    current_position_ = Size() - 1;
  }
  void Reset() {
    data_.clear();
    current_position_ = -1;
  }

  T Next() {
    Error::Verify(!data_.empty(), "The bag is empty");
    if (current_position_ < 1) {
      current_position_ = Size() - 1;
      return data_[0];
    }
    std::swap(data_[random_.Int(0, current_position_)], data_[current_position_]);
    return data_[current_position_--];
  }

 private:
  // Seeded from the game's source, so that a seeded run repeats.
  engine::RandomStream random_{engine::Random::stream().Bits()};
  std::vector<T> data_;  // Above the current position lie the items already drawn in this cycle.
  int current_position_ = -1;
};

}  // namespace mochi
