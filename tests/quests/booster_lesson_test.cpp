/*
 * Plays the spinning top lesson from the home screen into a level and checks what is left behind
 * when the level is abandoned halfway. The fixture starts the lesson as a routine, then taps its
 * way to the lesson's tip, so a test begins with the lesson under way. The routine's handle tells
 * when it has ended, and the save transaction and tutorial flags show whether it cleaned up.
 */
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "engine/ui/controls/button.h"
#include "home/hud/in_room_hud.h"
#include "home/hud/play_button.h"
#include "m3/core/field/field.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/hud/m3_tutorial_helper.h"
#include "m3/flow/windows/in_level_windows.h"
#include "m3/pieces/cells/slot.h"
#include "quests/tutorial/steps/m3_steps.h"
#include "quests/tutorial/tutorial_manager.h"
#include "quests/tutorial/tutorial_utils.h"
#include "support/log_capture.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// The spinning top unlocks at the thirteenth level.
struct SpinningTopLesson : testing::Test {
  // The order matters: the stock is set before the lesson starts, and one step is run before the
  // transaction is checked. The wait for the tip ensures that the level is up before the helper is
  // fetched.
  SpinningTopLesson() {
    drive::WaitForHome(game);
    StockUtil::SetStock("@match_three/boosters/finger", 2);
    lesson = G::engine->StartRoutine(SpinningTopBoosterStep::Run());
    game.Step();
    EXPECT_TRUE(GameState::transaction_in_progress()) << "The lesson holds the save from home on";
    game.Tap(InRoomHUD::GetHUD()->GetPlayButton()->object());
    game.Tap("content/btn_play");
    game.Until([] { return G::windows->IsWindowVisible<TipWindow>(); }, "the lesson's tip");
    helper = TutorialUtils::GetM3Helper();
  }

  const TutorialManager& tutorial() const { return *G::engine->tutorial_manager; }

  // Twelve levels won make the thirteenth the next one to play.
  drive::Driver game{{.prepared = true, .levels_won = 12}};
  RoutineHandle lesson;
  Ref<M3TutorialHelper> helper;
};

TEST_F(SpinningTopLesson, ALevelLeftMidLessonEndsItAndReleasesTheSave) {
  // Checked before leaving, so that the false expected at the end proves a reset and not a flag
  // that was never set.
  EXPECT_TRUE(tutorial().m3_hints_disabled);
  G::game->StartToGoHome(EnumSwitchScreenType::LOGO);
  // Going home takes a while, so the flags and the transaction are read after the routine has
  // stopped.
  game.Until([&] { return !lesson.is_running(); }, "the lesson's end");
  EXPECT_FALSE(GameState::transaction_in_progress());
  EXPECT_FALSE(tutorial().m3_hints_disabled);
  EXPECT_FALSE(tutorial().m3_disable_booster_off_on_tap);
}

}  // namespace
}  // namespace mochi
