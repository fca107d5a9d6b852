/*
 * Keeps one counter for each pair of goal kind and parameter in a single flat array, which Hit
 * raises and GetHitsCount reads through the same checked index.
 */
#include "m3/core/goals/target_hits.h"

namespace mochi {
namespace {

size_t CounterOf(EnumMatchThreeGoal target_type, int32_t target_param) {
  const auto type = static_cast<int32_t>(target_type);
  Error::Verify(type >= 0 && type < TargetHits::MAX_TARGET_TYPE_INDEX,
                "Invalid target type value {0}. Value must be in range [0, {1})", type,
                TargetHits::MAX_TARGET_TYPE_INDEX);
  Error::Verify(target_param >= 0 && target_param < TargetHits::MAX_TARGET_PARAM, "Invalid target param value {0}",
                target_param);
  // Each kind has 16 counters in a row, so kind 2 with parameter 3 is at 35. Without the check, a
  // parameter of 16 would land in the next kind's row.
  return type * TargetHits::MAX_TARGET_PARAM + target_param;
}

}  // namespace

void TargetHits::Hit(EnumMatchThreeGoal target_type, int32_t target_param) {
  ++hits_[CounterOf(target_type, target_param)];
  // Fired after the count is raised, so listeners read the new total.
  OnHit.Fire(target_type, target_param);
}

int32_t TargetHits::GetHitsCount(EnumMatchThreeGoal target_type, int32_t target_param) const {
  return hits_[CounterOf(target_type, target_param)];
}

void Extensions::CountDestroyedStone(TargetHits& target_hits, EnumStone type) {
  target_hits.Hit(EnumMatchThreeGoal::Stone, static_cast<int32_t>(type));
  // The recursion ends at Any, so a stone of that type is counted once.
  if (type != EnumStone::Any) CountDestroyedStone(target_hits, EnumStone::Any);
}

}  // namespace mochi
