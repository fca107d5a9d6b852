/*
 * Checks the tutorial manager and the waits that steps are built from, mostly in a prepared game
 * at home. Progress goes in through `Load` and comes out through `Save`, while the flags for
 * hidden parts live in the saved memory. `Start` and `SkipTutorial` act on what was loaded, so
 * tests load a row first to set the starting point. Waits run as engine routines, and their
 * handles show whether they end at once, later or only when stopped.
 */
#include "quests/tutorial/tutorial_manager.h"

#include <gmock/gmock.h>

#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/g.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/ui/controls/button.h"
#include "home/hud/in_room_hud.h"
#include "m3/flow/levels/match_three.h"
#include "quests/tutorial/tutorial_step_runner.h"
#include "quests/tutorial/tutorial_utils.h"
#include "support/log_capture.h"
#include "ui/window_layer.h"
#include "ui/windows/settings_window.h"

namespace mochi {
namespace {

using Step = EnumTutorialStep;

struct TutorialAtHome : testing::Test {
  TutorialAtHome() { drive::WaitForHome(game); }

  TutorialManager& tutorial() const { return *G::engine->tutorial_manager; }

  drive::Driver game{{.prepared = true}};
};

TEST(TutorialOrder, RunsTwentyStepsWithTheLateOnesBeforeTheLast) {
  const auto order = TutorialManager::step_order();
  ASSERT_EQ(order.size(), 20u);
  EXPECT_EQ(order[0], Step::SET_NAME);
  EXPECT_EQ(order[7], Step::WALL_AND_FLOOR_REPAIR);
  EXPECT_EQ(order[9], Step::MOUSE_QUEST);
  EXPECT_EQ(order[15], Step::HAMMER_BOOSTER);
  EXPECT_EQ(order[18], Step::HOME_BUTTON);
  EXPECT_EQ(order[19], Step::LAST_STEP);
  // RAINBOW is a value of the enum, yet it has no place in the order and so is never reached by
  // going from step to step.
  EXPECT_EQ(std::ranges::count(order, Step::RAINBOW), 0);
}

TEST(TutorialOrder, TheRunnerRefusesAValueWithoutAStep) {
  // The call itself throws, before any routine exists that could be started. The values lie in a
  // gap of the enum, above it and below zero.
  for (const int value : {12, 21, -1}) {
    EXPECT_THROW((void)TutorialStepRunner::Run(static_cast<Step>(value)), std::out_of_range) << value;
  }
}

TEST_F(TutorialAtHome, SavesItsPlaceAndOnlyAOneCountsAsFinished) {
  struct Case {
    DataTutorial row;
    Step step;
    bool finished;
  };
  // The saved number is the value of the step, not its place in the order: 16 loads as LAST_STEP,
  // which stands at index 19. An empty row means the first step, unfinished.
  const Case cases[] = {
      {{}, Step::SET_NAME, false},
      {{.current_step = 10, .hud_state = EnumTutorialHudState::DRESS_BUTTON, .is_tutorial_finished = 2},
       Step::M3_BOMBS,
       false},
      {{.current_step = 16, .hud_state = EnumTutorialHudState::HOME_BUTTON, .is_tutorial_finished = 1},
       Step::LAST_STEP,
       true},
  };
  for (const Case& c : cases) {
    tutorial().Load(c.row);
    EXPECT_EQ(tutorial().current_step(), c.step);
    EXPECT_EQ(tutorial().is_finished(), c.finished);
    EXPECT_EQ(tutorial().hud_state(), c.row.hud_state);
    // The id is set beforehand to show that `Save` fills in the tutorial's own fields and leaves
    // the owner of the row alone.
    DataTutorial saved{.player_id = 7};
    tutorial().Save(saved);
    EXPECT_EQ(saved.player_id, 7u);
    EXPECT_EQ(saved.current_step, c.row.current_step);
    EXPECT_EQ(saved.hud_state, c.row.hud_state);
    // The flag is written back as 0 or 1, so a loaded 2, which does not count as finished, is
    // saved as 0.
    EXPECT_EQ(saved.is_tutorial_finished, c.finished ? 1u : 0u);
  }
}

TEST_F(TutorialAtHome, ItsFlagsAreThePresenceOfSavedVariablesAndASkipClearsThem) {
  TutorialManager& manager = tutorial();
  manager.set_is_m3_settings_hidden(true);
  manager.set_is_m3_rainbow_disabled(true);
  manager.set_is_share_hidden(true);
  EXPECT_TRUE(G::pmemory->IsSet("m3_settings_hide"));
  EXPECT_TRUE(G::pmemory->IsSet("m3_rainbow_lock"));
  EXPECT_TRUE(manager.is_share_hidden());
  // Setting a flag to false removes its variable instead of storing a false value, since it is the
  // presence that counts.
  manager.set_is_m3_rainbow_disabled(false);
  EXPECT_FALSE(G::pmemory->IsSet("m3_rainbow_lock"));

  // An empty row makes the tutorial unfinished at its first step, so what is seen afterwards comes
  // from the skip. The settings and share flags are still set at this point.
  manager.Load({});
  manager.SkipTutorial();
  EXPECT_TRUE(manager.is_finished());
  EXPECT_FALSE(manager.is_m3_settings_hidden());
  EXPECT_FALSE(manager.is_share_hidden());
  EXPECT_EQ(manager.current_step(), Step::SET_NAME) << "A skip leaves the step as it was";
}

TEST_F(TutorialAtHome, ASavedStepOutsideTheOrderEndsTheTutorialAsASkipDoes) {
  for (const uint32_t step : {12u, 21u}) {
    // `Load` takes the number as it is, and only `Start` finds that no step belongs to it. The
    // flag is set in between to show that this ending clears it too.
    tutorial().Load({.current_step = step});
    tutorial().set_is_m3_settings_hidden(true);
    // Made anew in each pass, so that each bad step accounts for exactly one error of its own.
    const test::LogCapture log;
    tutorial().Start();
    EXPECT_TRUE(tutorial().is_finished()) << step;
    EXPECT_FALSE(tutorial().is_m3_settings_hidden());
    EXPECT_FALSE(tutorial().is_tutorial_running());
    EXPECT_EQ(log.errors.size(), 1u);
  }
}

TEST_F(TutorialAtHome, TheHudStateWaitsForTheLastWindowAndASameStateIsNoChange) {
  std::vector<EnumTutorialHudState> raised;
  tutorial().on_hud_state_change.Subscribe(NoOwner(), [&raised](EnumTutorialHudState s) { raised.push_back(s); });

  // The state asked for is the present one, so the routine ends without a wait and raises no
  // event.
  const RoutineHandle same = G::engine->StartRoutine(tutorial().SetHudState(tutorial().hud_state()));
  EXPECT_FALSE(same.is_running());
  EXPECT_TRUE(raised.empty());

  // The open window holds the change back. A second later neither has the event been raised nor
  // the routine ended, and closing the window lets both happen.
  G::windows->GetOrCreateWindow<SettingsWindow>()->ShowFromRoom();
  const RoutineHandle change = G::engine->StartRoutine(tutorial().SetHudState(EnumTutorialHudState::LIVES_ICON));
  game.Wait(1);
  EXPECT_TRUE(change.is_running());
  EXPECT_TRUE(raised.empty());
  G::windows->CloseWindow<SettingsWindow>();
  game.Until([&] { return !change.is_running(); }, "the state");
  EXPECT_THAT(raised, testing::ElementsAre(EnumTutorialHudState::LIVES_ICON));
  EXPECT_EQ(tutorial().hud_state(), EnumTutorialHudState::LIVES_ICON);
}

TEST_F(TutorialAtHome, AClickWaitCountsOnlyLaterClicksAndLeavesNoListenerHoweverItEnds) {
  const Ref<Button> button = InRoomHUD::GetHUD()->GetShareButton();
  // The button may have listeners of its own, so the end of the test compares with this state and
  // does not expect an empty list.
  const bool had_listeners = !button->on_click.empty();
  button->Invoke();  // Before the wait: it does not count.
  const RoutineHandle wait = G::engine->StartRoutine(TutorialUtils::WaitForClickOn(button));
  game.Step(2);
  EXPECT_TRUE(wait.is_running());
  // Two clicks arrive before the next frame. The first is enough for the wait, and the second must
  // do no harm to a routine that already has its click.
  button->Invoke();
  button->Invoke();
  game.Step();
  EXPECT_FALSE(wait.is_running());
  // The clicks also did the button's usual work, so any windows that they opened are closed before
  // the next part.
  G::windows->CloseVisibleStack();
  game.Wait(1);

  const RoutineHandle stopped = G::engine->StartRoutine(TutorialUtils::WaitForClickOn(button));
  stopped.Stop();
  EXPECT_EQ(!button->on_click.empty(), had_listeners) << "The stopped wait left its listener behind";
}

TEST_F(TutorialAtHome, TimeWaitsSumGameTimeAndLevelWaitsEndWhenTheLevelMoves) {
  const RoutineHandle none = G::engine->StartRoutine(TutorialUtils::WaitForSeconds(0));
  EXPECT_FALSE(none.is_running());
  const RoutineHandle two = G::engine->StartRoutine(TutorialUtils::WaitForSeconds(2));
  // The two waits come to 1.9 s and then 2.1 s, one on each side of the 2 s asked for.
  game.Wait(1.9f);
  EXPECT_TRUE(two.is_running());
  game.Wait(0.2f);
  EXPECT_FALSE(two.is_running());

  const uint32_t level = G::engine->m3->CurrentMainLevel();
  // The wait lasts only while the given level is the current one. For any other number, here one
  // higher, it ends at once.
  const RoutineHandle other = G::engine->StartRoutine(TutorialUtils::WaitForCompleteLevel(static_cast<int>(level) + 1));
  EXPECT_FALSE(other.is_running());
  const RoutineHandle same = G::engine->StartRoutine(TutorialUtils::WaitForCompleteLevel(static_cast<int>(level)));
  game.Step(3);
  EXPECT_TRUE(same.is_running());
  // Nothing in this test completes the level, so the wait would not end by itself.
  same.Stop();
}

}  // namespace
}  // namespace mochi
