// The tutorial's steps that introduce features of the room HUD.
#pragma once

#include "core/prelude.h"

namespace mochi {

struct ShareButtonStep {
  static Routine Run();
};

struct PhotoStudioStep {
  static Routine Run();
};

}  // namespace mochi
