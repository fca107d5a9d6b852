// The next id to give a saved row whose ids a world or a saved game from outside may have set to any value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/prelude.h"

namespace mochi {

// Never 0, which stands for none, and never one of `taken`: the one after the largest, or, once that is the largest id
// there is, the least that none has, so that an id never wraps round into another row's.
inline uint32_t NextFreeId(std::vector<uint32_t> taken) {
  const auto largest = std::ranges::max_element(taken);
  if (largest == taken.end() || *largest < UINT32_MAX) return largest == taken.end() ? 1 : *largest + 1;
  std::ranges::sort(taken);
  uint32_t free = 1;
  for (const uint32_t id : taken) {
    if (id > free) break;
    if (id == free) ++free;
  }
  Error::Verify(free != 0, "Every id is taken");
  return free;
}

}  // namespace mochi
