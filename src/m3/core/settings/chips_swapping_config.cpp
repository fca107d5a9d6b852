/*
 * Looks up two chip types among the mixes that Config caches; the result points into that table,
 * so the caller does not own it.
 */
#include "m3/core/settings/chips_swapping_config.h"

#include "m3/core/settings/config.h"

namespace mochi {

const ChipsSwappingConfig* ChipsSwappingConfig::FindMix(const std::string& chip_type_a, const std::string& chip_type_b) {
  const auto& mixes = Config::instance().mixes();
  const auto found = std::ranges::find(mixes, Utils::Pair<std::string>{chip_type_a, chip_type_b}, &ChipsSwappingConfig::pair);
  return found == mixes.end() ? nullptr : &*found;
}

}  // namespace mochi
