// Maps a tutorial step to its routine.
#pragma once

#include "config/game_enums.h"
#include "core/prelude.h"

namespace mochi {

namespace TutorialStepRunner {

// Throws std::out_of_range for a value that names no step that runs.
Routine Run(EnumTutorialStep step);
// Whether every step of the order can run in this build. Steps that lead through the quest line's and the pet's
// windows come with those windows; until then the tutorial is not started, and the game plays as after it.
bool HasAllSteps();

}  // namespace TutorialStepRunner

// The closing step: it waits until the first home's story is told.
struct LastStep {
  static Routine Run();
};

}  // namespace mochi
