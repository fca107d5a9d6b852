/*
 * Lets tutorial steps pause until the game reaches some state: a screen, a click, a hiding window,
 * a finished task or level. The conditions read live game state again at each test, and the click
 * wait turns an event into a flag that can be tested the same way. The waits for home and for the
 * board are built from two smaller ones, first the screen and then the end of its switch.
 */
#include "quests/tutorial/tutorial_utils.h"

#include "app/engine.h"
#include "app/g.h"
#include "engine/ui/controls/button.h"
#include "home/hud/home_quest_manager.h"
#include "home/hud/in_room_hud.h"
#include "home/screen/in_room_screen.h"
#include "m3/flow/hud/m3_tutorial_helper.h"
#include "m3/flow/levels/match_three.h"
#include "quests/quest_line/quest_manager.h"
#include "ui/screens/plain_screens.h"
#include "ui/screens/screen_manager.h"
#include "ui/window.h"

namespace mochi::TutorialUtils {
namespace {

Routine WaitForScreen(EnumGameScreen screen) {
  co_await WaitUntil([screen] { return G::engine->screen_manager->current_screen_id() == screen; });
}

// Holds the flag that the listener sets, so that the listener can outlive the wait without dangling.
struct ClickFlag : Object {
  bool clicked = false;
};

}  // namespace

// Passes at once when no switch is under way, even if one is about to begin, so it follows a wait
// for the screen itself.
Routine WaitForEndOfLoad() {
  co_await WaitWhile([] { return G::engine->screen_manager->have_switch_screen(); });
}

// The last wait tests the switch again, because a new one may begin while the HUD is still
// awaited.
Routine WaitForHome() {
  co_await WaitForScreen(EnumGameScreen::IN_ROOM);
  co_await WaitForEndOfLoad();
  // The room's HUD comes a little after its screen; the steps lead with its buttons.
  co_await WaitUntil([] { return InRoomHUD::GetHUD() && !G::engine->screen_manager->have_switch_screen(); });
}

Routine WaitForM3() {
  co_await WaitForScreen(EnumGameScreen::MATCH_THREE);
  co_await WaitForEndOfLoad();
}

Routine WaitForPhotoStudioScreen() { return WaitForScreen(EnumGameScreen::PHOTO_STUDIO); }

Routine WaitForClickOn(Ref<Button> button) {
  const Ref<ClickFlag> flag = New<ClickFlag>();
  const Callback<> listener(flag, [flag = flag.get()] { flag->clicked = true; });
  button->on_click.Subscribe(listener);
  // A step that is stopped while it waits must not leave its listener on a button that lives on.
  const ScopeExit remove([button, listener] {
    // The button is tested again because many frames may pass before the wait ends.
    if (button) button->on_click.Unsubscribe(listener);
  });
  co_await WaitUntil([flag] { return flag->clicked; });
}

Routine WaitWindowStartToHide(Ref<Window> window) {
  if (!window->IsWindowStay()) co_return;
  co_await WaitUntil([window] { return window->IsWindowHiding(); });
}

// Zero or less returns without giving up a frame. The wait may overshoot by part of a frame: for 1
// second with frames of 0.4, the sum goes 0.4, 0.8, 1.2 and the wait ends after three frames.
Routine WaitForSeconds(float seconds) {
  float sum = 0;
  while (sum < seconds) {
    sum += Time::delta();
    co_await NextFrame();
  }
}

// Relies on task ids that rise along the quest line. For task 300, a current id of 301 passes, 300
// passes only once finished, and 299 keeps waiting.
Routine WaitForQuestTaskEnd(int task_id) {
  // Tested before the cast, since -1 would turn into 4294967295, an id that no current task could
  // exceed.
  if (task_id < 0) co_return;
  const auto id = static_cast<uint32_t>(task_id);
  const Ref<QuestManager> quests = G::engine->quest_manager;
  co_await WaitUntil([quests, id] {
    const uint32_t current = quests->current_task()->id;
    return current > id || (current == id && quests->is_task_finished());
  });
}

Routine WaitForTaskPawsCollected(int task_id) {
  if (task_id < 0) co_return;
  const auto id = static_cast<uint32_t>(task_id);
  const Ref<QuestManager> quests = G::engine->quest_manager;
  co_await WaitUntil([quests, id] {
    const uint32_t current = quests->current_task()->id;
    return current > id || (current == id && quests->IsPawsCollected());
  });
}

// The room screen has to be up before this is called, as it is used right away. The first wait is
// needed because the second alone would pass before any hint had appeared.
Routine WaitForQuestHint() {
  const Ref<InRoomScreen> screen = ScreenManagerExtensions::GetInRoomScreen(*G::engine->screen_manager);
  const Ref<HomeQuestManager> quests = screen->GetHomeQuestManager();
  co_await WaitUntil([quests] { return quests->has_hint(); });
  co_await WaitWhile([quests] { return quests->has_hint(); });
}

Routine WaitForCompleteLevel(int level_num) {
  if (level_num < 0) co_return;
  const auto level = static_cast<uint32_t>(level_num);
  // Tests for a difference and not for an increase, so it passes at once if the player is already
  // on another level.
  co_await WaitUntil([level] { return G::engine->m3->CurrentMainLevel() != level; });
}

Ref<M3TutorialHelper> GetM3Helper() {
  const Ref<MatchThreeScreen> screen = ScreenManagerExtensions::GetM3Screen(*G::engine->screen_manager);
  if (!screen) return nullptr;
  return screen->GetChild<M3TutorialHelper>("match_three");
}

}  // namespace mochi::TutorialUtils
