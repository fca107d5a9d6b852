// The totals of the board as it was built, against which some goals are measured.
#pragma once

#include <map>

#include "config/m3_enums.h"
#include "m3/core/field/field_slots.h"

namespace mochi {

struct InitialState {
  explicit InitialState(const SlotList& level_slots);

  int32_t general_blocks_count = 0;
  std::map<EnumButterflyBlockType, int32_t> butterfly_blocks_counts;  // Only those with a creature still in them.
  std::map<int32_t, int32_t> color_block_counts;
  int32_t branch_count = 0;
};

}  // namespace mochi
