// A new game that is killed once inside each tutorial step and started again on the same data folder: each time it
// resumes the step that was cut short, from its beginning, and the player finishes the tutorial all the same. The last
// step waits only for the room and for a task that is done by then, so it ends in the frame it begins and no kill can
// fall inside it: the game is killed once its end is stored, and the next start finds the tutorial over.
#include <gmock/gmock.h>

#include <functional>
#include <string_view>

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
bool SavedFinished() { return GameState::data().world.tutorial.is_tutorial_finished != 0; }

// Until the stored game holds what is named. A quest batch may hold saving back for a while; the step must not be
// played past meanwhile.
void UntilStored(Driver& game, const std::function<bool()>& stored, std::string_view what) {
  for (float waited = 0; !GameState::has_game() || !stored(); waited += 0.25f) {
    if (waited > 60) throw std::runtime_error(Format("The game never stored {0}", what));
    game.Wait(0.25f);
  }
}

// The preferences reach the disk half a second after they change, which the driver's quick clock may not leave.
void FlushBeforeTheKill() { Service<Preferences>().Flush(); }

// Into the step that has just begun, until the stored game names it, and a little further; then the run is killed.
void GoInto(Driver& game, Step step) {
  ASSERT_EQ(Tutorial().current_step(), step);
  UntilStored(game, [step] { return SavedStep() == step; }, Format("tutorial step {0}", step));
  game.Wait(1.5f);
  // The last step goes on naming itself once it has ended.
  ASSERT_TRUE(Tutorial().current_step() == step && !Tutorial().is_finished()) << "the step ended before the kill";
  FlushBeforeTheKill();
}

// Until the stored game holds the end of the tutorial; then the run is killed.
void PastTheEnd(Driver& game) {
  ASSERT_EQ(Tutorial().current_step(), Step::LAST_STEP);
  UntilStored(game, [] { return SavedFinished(); }, "the end of the tutorial");
  FlushBeforeTheKill();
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
      if (i + 1 < order.size()) {
        GoInto(game, order[i]);
      } else {
        PastTheEnd(game);
      }
      EXPECT_THAT(log.errors, testing::IsEmpty());
    });
  }
  SCOPED_TRACE("killed after the end");
  journey.Play([&](Driver& game) {
    const test::LogCapture log;
    game.Until([] { return bool(G::game); }, "the game to start");
    EXPECT_TRUE(Tutorial().is_finished());
    EXPECT_EQ(Tutorial().current_step(), Step::LAST_STEP);
    EXPECT_TRUE(G::engine->pet_manager->HasPet());
    EXPECT_THAT(log.errors, testing::IsEmpty());
  });
}

}  // namespace
}  // namespace mochi::tutorial_play
