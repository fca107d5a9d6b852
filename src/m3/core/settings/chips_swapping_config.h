// A special mix: two kinds of chip that do something when they are swapped with each other.
#pragma once

#include <string>

#include "m3/core/grid/int2.h"

namespace mochi {

struct ChipsSwappingConfig {
  // The first of the settings' mixes with these two types, in either order; null when there is none.
  static const ChipsSwappingConfig* FindMix(const std::string& chip_type_a, const std::string& chip_type_b);

  Utils::Pair<std::string> pair;
};

}  // namespace mochi
