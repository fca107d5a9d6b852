// Hands out colours that bring the board back to the level's proportions, avoiding those it has just given.
#pragma once

#include <vector>

#include "core/containers/hlist.h"
#include "m3/core/field/field_slots.h"
#include "m3/core/generation/field_chip_generator.h"

namespace mochi {

// Its colour ids count from 0, but for those of the weights.
class ChipBasketGenerator {
 public:
  // A filling holds `basket_size_multiplier` colours for each simple chip on the board, at most 16.
  ChipBasketGenerator(Ref<FieldSlots> field_slots, const std::vector<ChipWeight>& goal_chip_weights,
                      float basket_size_multiplier);

  int32_t GetChipId();
  bool IsEmpty() const { return chips_.empty(); }

 private:
  static constexpr int previous_chips_pool_size = 2;

  void FillBasket();
  std::vector<int32_t> GetChipsOnField() const;
  void CollectBasket(std::vector<int32_t> chips_on_field);
  int32_t CountRepetitiveSeriesLength() const;
  int32_t FindSuitableChip() const;
  void UpdatePreviousChips(int32_t chip);

  std::vector<ChipWeight> goal_chip_weights_;
  Ref<FieldSlots> field_slots_;
  float basket_size_multiplier_;
  HList<int32_t> chips_;
  HList<int32_t> previous_chips_;
  int32_t max_repetitive_series_length_ = 0;
};

}  // namespace mochi
