/*
 * Runs single tutorial steps as routines on a prepared game and checks what each one holds while
 * it runs and gives back when it ends. A step shows its hold through flags of the tutorial
 * manager, through an open `GameState` transaction or through disabled buttons. Starting a routine
 * carries it to its first wait at once, so the checks can follow without a frame between. The
 * handle then tells whether the step still runs, and can stop it early.
 */
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/ui/controls/button.h"
#include "home/selection/select_room_window.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/tutorial/steps/hud_steps.h"
#include "quests/tutorial/steps/step_kit.h"
#include "quests/tutorial/steps/story_steps.h"
#include "quests/tutorial/tutorial_manager.h"
#include "quests/windows/name_window.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// A game whose story is well past the first room's tasks.
struct StepsAtHome : testing::Test {
  StepsAtHome() { drive::WaitForHome(game); }

  TutorialManager& tutorial() const { return *G::engine->tutorial_manager; }

  drive::Driver game{{.prepared = true}};
};

TEST_F(StepsAtHome, TheNameStepHoldsTheSaveUntilThePlayerHasGivenAName) {
  const RoutineHandle step = G::engine->StartRoutine(SetNameStep::Run());
  EXPECT_TRUE(tutorial().is_m3_settings_hidden());
  EXPECT_TRUE(tutorial().is_m3_rainbow_disabled());
  EXPECT_TRUE(tutorial().is_share_hidden());
  EXPECT_TRUE(GameState::transaction_in_progress());
  // Each of the two bubbles waits to be read.
  for (int taps = 0; taps < 6 && !G::windows->IsWindowVisible<NameWindow>(); ++taps) {
    // Taps once a second, at most six times, and ends as soon as the name window is up, so that no
    // further tap lands on the window itself.
    game.Wait(1);
    game.Tap(Vec2{400, 300});
  }
  game.Until([] { return G::windows->IsWindowVisible<NameWindow>(); }, "the name window");
  EXPECT_FALSE(G::windows->GetWindow<NameWindow>()->CanBeClosedByBackground());
  EXPECT_TRUE(step.is_running());
  // The transaction stays open while the player is choosing, and closes only with the step.
  EXPECT_TRUE(GameState::transaction_in_progress());

  game.Wait(1.2f);
  game.Tap("btn_accept");
  game.Until([&] { return !step.is_running(); }, "the step's end");
  // Nothing was typed, so the accepted name is the default that the window was given, one of these
  // four.
  EXPECT_THAT(G::engine->player->name, testing::AnyOf("Alex", "Sasha", "Robin", "Nika"));
  EXPECT_FALSE(GameState::transaction_in_progress());
}

TEST_F(StepsAtHome, StepsWhoseTaskIsBehindThemEndAtOnceAndGiveBackWhatTheyHide) {
  // Guards the setup: were the current task still the one that waits for this event, the steps
  // below could have work to do and would not end at once.
  ASSERT_NE(G::engine->quest_manager->current_task()->wait_for_event, EnumTutorialQuestEvent::AFTER_FIRST_M3);
  const RoutineHandle cat_name = G::engine->StartRoutine(SetCatNameQuestStep::Run());
  EXPECT_FALSE(cat_name.is_running()) << "A copy saved by the naming task itself has nothing left to ask";
  EXPECT_FALSE(GameState::transaction_in_progress());

  // Past the fourth level the settings part is skipped, and the level's settings button must come back all the same.
  tutorial().set_is_m3_settings_hidden(true);
  const RoutineHandle settings = G::engine->StartRoutine(MouseQuestStep::ShowSettingsButton());
  EXPECT_FALSE(settings.is_running());
  EXPECT_FALSE(tutorial().is_m3_settings_hidden());

  // The steps are held as function pointers, and `run()` makes a fresh routine in each pass. One
  // frame is enough for each to see that its task is past and to end without leaving a transaction
  // open.
  for (const auto run :
       {&CageUncoverStep::Run, &WallAndFloorRepairStep::Run, &MouseQuestStep::Run, &ReadingCornerStep::Run}) {
    const RoutineHandle step = G::engine->StartRoutine(run());
    game.Step();
    EXPECT_FALSE(step.is_running());
    EXPECT_FALSE(GameState::transaction_in_progress());
  }
}

TEST_F(StepsAtHome, TheRoomSelectionCannotBeLeftWhileTheStepLeadsThroughIt) {
  G::windows->ShowWindow<SelectRoomWindow>();
  game.Until([] { return G::windows->IsWindowVisible<SelectRoomWindow>(); }, "the room selection");
  const Ref<SelectRoomWindow> window = G::windows->GetWindow<SelectRoomWindow>();
  const RoutineHandle lead = G::engine->StartRoutine(
      HomeButtonStep::InRoomSelectWindow(TutorialStepKit::Arrow(), "@home/01_home/01_room", false));
  EXPECT_FALSE(window->GetBackButton()->enabled());
  EXPECT_FALSE(window->GetNextHomeButton()->enabled()) << "Only the way that the step leads is open";
  // Stopping the routine in the middle of its wait must open the back button again, just as a
  // normal end would, or the player would be shut in the room selection.
  lead.Stop();
  EXPECT_TRUE(window->GetBackButton()->enabled());
}

}  // namespace
}  // namespace mochi
