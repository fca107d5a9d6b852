/*
 * Draws random values from ranges, picks and sums up a platform's downloads, and boils a script
 * reference down to one number. The functions keep no state here; the draws come from
 * engine::Random.
 */
#include "config/record_extensions.h"

#include "engine/base/exception.h"
#include "engine/math/random.h"

namespace mochi {

int32_t RangeExtensions::Rand(const Range& range) { return engine::Random::Int(range.min, range.max); }

namespace GameExtensions {

// A draw of 0.25 from the range 2 to 6 gives 2 + 4 * 0.25 = 3.
float Random(ConfRange range) { return range.min + (range.max - range.min) * engine::Random::Float(); }

const std::vector<ConfDlcItem>& GetItems(const ConfDlcSummary& summary, std::string_view platform) {
  const auto group = std::ranges::find(summary.groups, platform, &ConfDlcGroup::type);
  if (group == summary.groups.end()) throw engine::Exception(std::string(platform));
  // The result refers into `summary`, which has to outlive it.
  return group->items;
}

uint32_t GetTotalSize(std::span<const ConfDlcItem> dlcs) {
  uint32_t total = 0;
  for (const ConfDlcItem& dlc : dlcs) total += dlc.size;
  return total;
}

int32_t GetId(const ConfScript& script) {
  constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
  // The shift binds before the or: mod_id 2 with fn 5 gives 0x200000005. A live function counts by
  // its address, so its id means nothing in another run.
  const uint64_t key = script.fct.obj.is_set() ? reinterpret_cast<uintptr_t>(script.fct.obj.identity())
                                               : uint64_t{script.nodes.mod_id} << 32 | script.nodes.fn;
  // The product wraps at 64 bits, and its upper half is kept because both halves of the key reach
  // it.
  return static_cast<int32_t>(key * kGoldenRatio >> 32);
}

}  // namespace GameExtensions
}  // namespace mochi
