// The tutorial's steps that introduce features of the room HUD.
#pragma once

#include "core/prelude.h"

namespace mochi {

class HintManager;
class SelectRoomWindow;
class TutorialArrowManager;

struct ShareButtonStep {
  static Routine Run();
};

struct PhotoStudioStep {
  static Routine Run();
};

struct UnlockDressStep {
  static Routine Run();
};

// Shows the reading corner's task once the story has reached it.
struct ReadingCornerStep {
  static Routine Run();
};

// Leads back to the first room if need be, then through the room selection to the second home.
struct HomeButtonStep {
  static void DisableButtons();
  static Routine Run();
  static Routine GoToFirstHome(Ref<TutorialArrowManager> arrow_manager, Ref<HintManager> hint_manager);
  static Routine GoToSecondHome(Ref<TutorialArrowManager> arrow_manager, Ref<HintManager> hint_manager);
  static Routine InHomeScreen(Ref<TutorialArrowManager> arrow_manager, Ref<HintManager> hint_manager,
                              std::string hint_name);
  static Routine InRoomSelectWindow(Ref<TutorialArrowManager> arrow_manager, std::string room_strid, bool next_home);
  static Routine InNecessaryRoomView(std::string room_strid, Ref<SelectRoomWindow> select_room,
                                     Ref<TutorialArrowManager> arrow_manager);
};

}  // namespace mochi
