// A new game that is killed once inside each tutorial step and started again on the same data folder: each time it
// resumes the step that was cut short, from its beginning, and the player finishes the tutorial all the same.
#include <gmock/gmock.h>

#include "app/save/game_state.h"
#include "data/saved/data_game.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "journeys/tutorial_moves.h"
#include "support/journey.h"
#include "support/log_capture.h"

namespace mochi::tutorial_play {
namespace {

Step SavedStep() { return static_cast<Step>(GameState::data().world.tutorial.current_step); }

// Into the step that has just begun, until the stored game names it, and a little further; then the run is killed.
void GoInto(Driver& game, Step step) {
  ASSERT_EQ(Tutorial().current_step(), step);
  // A quest batch may hold saving back for a while; the step must not be played past meanwhile.
  for (float waited = 0; !GameState::has_game() || SavedStep() != step; waited += 0.25f) {
    if (waited > 60) throw std::runtime_error(Format("The game never stored tutorial step {0}", step));
    game.Wait(0.25f);
  }
  game.Wait(1.5f);
  ASSERT_EQ(Tutorial().current_step(), step) << "the step ended before the kill";
  // The preferences reach the disk half a second after they change, which the driver's quick clock may not leave.
  Service<Preferences>().Flush();
}

void ExpectResumedAt(Driver& game, Step step) {
  // The stored game is in the services once the meta game exists.
  game.Until([] { return bool(G::game); }, "the game to start");
  EXPECT_FALSE(Tutorial().is_finished());
  EXPECT_EQ(Tutorial().current_step(), step);
  // What came before the step is kept: the cat was adopted once for good.
  EXPECT_TRUE(G::engine->pet_manager->HasPet());
}

// One game, killed once inside each step and started again from the same folder.
TEST(TutorialRestart, AKillInsideEachStepResumesThatStepAndTheTutorialEnds) {
  const auto order = TutorialManager::step_order();
  test::Journey journey;
  journey.PlayAndKill([&](Driver& game) {
    Adopt(game);
    Until(game, "NameWindow");
    GoInto(game, order.front());
  });
  for (size_t i = 1; i < order.size(); ++i) {
    SCOPED_TRACE(Format("killed inside {0}", order[i - 1]));
    journey.PlayAndKill([&](Driver& game) {
      const test::LogCapture log;
      ExpectResumedAt(game, order[i - 1]);
      PlayStep(game, order[i - 1]);
      GoInto(game, order[i]);
      EXPECT_THAT(log.errors, testing::IsEmpty());
    });
  }
  journey.Play([&](Driver& game) {
    const test::LogCapture log;
    ExpectResumedAt(game, order.back());
    PlayStep(game, order.back());
    EXPECT_TRUE(Tutorial().is_finished());
    EXPECT_EQ(Tutorial().current_step(), Step::LAST_STEP);
    EXPECT_THAT(log.errors, testing::IsEmpty());
  });
}

}  // namespace
}  // namespace mochi::tutorial_play
