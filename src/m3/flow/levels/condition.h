// Whether a booster is open to the player: by date, by match-three level and by a room's level.
#pragma once

#include <string>

#include "config/conditions.h"

namespace engine {
class Label;
}

namespace mochi {

struct Condition {
  static bool Check(const ConfCondition& conf) { return Condition{conf}.IsPassed(); }

  bool IsPassed() const;
  // What a player is told of a booster that the match-three level alone keeps locked: the level it opens at. Empty
  // when it is open, or waits for something else.
  std::string OpensAt() const;

  ConfCondition conf;
};

// Shows `OpensAt` on the label under a booster's lock, and hides the label when there is nothing to say.
void ShowOpeningLevel(engine::Label& label, const ConfCondition& condition);

}  // namespace mochi
