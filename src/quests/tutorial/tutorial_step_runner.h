// Maps a tutorial step to its routine.
#pragma once

#include "config/game_enums.h"
#include "core/prelude.h"

namespace mochi {

namespace TutorialStepRunner {

// Throws std::out_of_range for a value that names no step that runs.
Routine Run(EnumTutorialStep step);

}  // namespace TutorialStepRunner

// The closing step: it waits until the first home's story is told.
struct LastStep {
  static Routine Run();
};

}  // namespace mochi
