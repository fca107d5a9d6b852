// The tutorial's step that leads through the pet window: the first daily quest, a feeding with a free fish, the
// stroking game, and back out.
#pragma once

#include "core/prelude.h"

namespace mochi {

struct FirstDailyQuestStep {
  static Routine Run();
};

}  // namespace mochi
