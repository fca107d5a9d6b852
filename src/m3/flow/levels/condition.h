// Whether a booster is open to the player: by date, by match-three level and by a room's level.
#pragma once

#include "config/conditions.h"

namespace mochi {

struct Condition {
  static bool Check(const ConfCondition& conf) { return Condition{conf}.IsPassed(); }

  bool IsPassed() const;

  ConfCondition conf;
};

}  // namespace mochi
