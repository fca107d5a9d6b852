// A new game played from its first screen through the whole tutorial, the thirty levels and the end of the story, by
// taps and drags alone.
#include <gmock/gmock.h>

#include <cstdlib>

#include "journeys/tutorial_moves.h"
#include "support/journey.h"
#include "support/log_capture.h"

namespace mochi::tutorial_play {
namespace {

// From an empty data folder through the twenty steps, thirty levels and the last task, by taps and drags alone.
TEST(Tutorial, ANewGamePlaysEveryStepAndTheWholeStory) {
  test::Journey journey;
  // The journey's pictures in another language: MOCHI_TUTORIAL_LANG=ru, as the game's --lang does.
  if (const char* language = std::getenv("MOCHI_TUTORIAL_LANG")) journey.options.language = language;
  journey.Play([](Driver& game) {
    const test::LogCapture log;
    Adopt(game);
    EXPECT_EQ(Tutorial().current_step(), Step::SET_NAME);
    for (const Step step : TutorialManager::step_order()) PlayStep(game, step);
    EXPECT_TRUE(Tutorial().is_finished());
    PlayToTheEndOfTheStory(game);
    EXPECT_TRUE(G::engine->quest_manager->no_more_quests());
    EXPECT_THAT(log.errors, testing::IsEmpty());
  });
}

}  // namespace
}  // namespace mochi::tutorial_play
