// The waits on which tutorial steps suspend themselves. Each tests its condition at once and then once a frame.
#pragma once

#include "core/prelude.h"

namespace engine {
class Button;
}

namespace mochi {

class M3TutorialHelper;
class Window;

namespace TutorialUtils {

// The room screen is current and no curtain is over it.
Routine WaitForHome();
Routine WaitForM3();
// Does not wait for the curtain.
Routine WaitForPhotoStudioScreen();
Routine WaitForEndOfLoad();
// A click before the wait does not count. The listener goes however the wait ends.
Routine WaitForClickOn(Ref<Button> button);
// At once when the window is not settled; otherwise when it starts to hide.
Routine WaitWindowStartToHide(Ref<Window> window);
// Game time, summed frame by frame.
Routine WaitForSeconds(float seconds);
// The quest line is past the task, or on it with the task finished.
Routine WaitForQuestTaskEnd(int task_id);
// The quest line is past the task, or on it with its paws collected.
Routine WaitForTaskPawsCollected(int task_id);
// The room's quest HUD has shown a hint and no longer shows one.
Routine WaitForQuestHint();
// The player's next main level has moved off `level_num`.
Routine WaitForCompleteLevel(int level_num);
// Unset away from the board.
Ref<M3TutorialHelper> GetM3Helper();

}  // namespace TutorialUtils
}  // namespace mochi
