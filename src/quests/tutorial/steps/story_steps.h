// The tutorial's steps that lead the player through the first tasks of the story: the names, the covers of the first
// room, its repair and the mouse quest, on whose way the settings button comes back.
#pragma once

#include "core/prelude.h"

namespace mochi {

struct SetNameStep {
  static Routine Run();
};

// Lets the quest line's first task ask for the cat's name, then pays for it.
struct SetCatNameQuestStep {
  static Routine Run();
};

struct SofaUncoverStep {
  static Routine Run();
};

struct CageUncoverStep {
  static Routine Run();
};

struct WallAndFloorRepairStep {
  static Routine Run();
};

struct MouseQuestStep {
  static Routine Run();
  // Past the fourth level the settings button is already there, and only the flag that hid it is cleared.
  static Routine ShowSettingsButton();
};

}  // namespace mochi
