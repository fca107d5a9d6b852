// The tutorial's steps that lead the player into levels and teach the in-level boosters.
#pragma once

#include "core/prelude.h"

namespace mochi {

// Repeats the play prompt until the first level is won.
struct FirstPlayM3Step {
  static Routine Run();
};

// Leads through the pet window to the first daily quest's lives, and reveals the lives icon.
struct InfiniteLivesStep {
  static Routine Run();
};

// Starts a level with the bombs and the charge chosen, and unlocks the rainbow.
struct M3BombsStep {
  static Routine Run();
};

struct SendToM3Step {
  static Routine Run();
};

// Each teaches its booster in the level at which it unlocks, if the player holds one by then.
struct HammerBoosterStep {
  static Routine Run();
};
struct SpinningTopBoosterStep {
  static Routine Run();
};
struct PawBoosterStep {
  static Routine Run();
};

}  // namespace mochi
