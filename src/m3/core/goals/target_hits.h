// Counts what the player has destroyed, by the kind of goal and its colour, stone or creature.
#pragma once

#include <array>

#include "config/m3_enums.h"
#include "core/prelude.h"

namespace mochi {

class TargetHits : public Object {
 public:
  static constexpr int32_t MAX_TARGET_TYPE_INDEX = static_cast<int32_t>(EnumMatchThreeGoal::Branch) + 1;
  static constexpr int32_t MAX_TARGET_PARAM = 16;

  // Kinds without a parameter take 0. Both throw for a kind or a parameter out of range.
  void Hit(EnumMatchThreeGoal target_type, int32_t target_param);
  int32_t GetHitsCount(EnumMatchThreeGoal target_type, int32_t target_param) const;
  void Clear() { hits_ = {}; }

  Event<EnumMatchThreeGoal, int32_t> OnHit;

 private:
  std::array<int32_t, MAX_TARGET_TYPE_INDEX * MAX_TARGET_PARAM> hits_{};
};

namespace Extensions {

// For its own kind, and for the goal that takes any stone.
void CountDestroyedStone(TargetHits& target_hits, EnumStone type);

}  // namespace Extensions
}  // namespace mochi
