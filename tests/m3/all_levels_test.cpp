/*
 * Plays the levels of the default table in order within one running game, then plays level 20 in
 * three separate journeys to check that the seed and the moves alone decide its board.
 */
#include "app/engine.h"
#include "app/g.h"
#include "m3/board.h"
#include "m3/flow/levels/match_three.h"
#include "support/journey.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

// The player waits for the board to settle with no match standing before each move, and throws when it does not.
TEST(AllLevels, ArePlayedToTheirEndOneAfterAnother) {
  drive::Driver game({.prepared = true, .levels_won = 0});
  drive::AutoPlayer player(game);
  player.WaitForGame();
  const test::LogCapture log;
  for (int level = 1; level <= std::ssize(G::engine->m3->default_table->levels); ++level) {
    SCOPED_TRACE(level);
    player.StartLevel(level);
    player.PlayToEnd();
    // One log spans the whole loop, so an error left in it would fail each later level too. The
    // assertion stops the run at the level that caused it.
    ASSERT_THAT(log.exceptions, testing::IsEmpty());
    ASSERT_THAT(log.errors, testing::IsEmpty());
  }
}

TEST(AllLevels, TheSameSeedAndMovesGiveTheSameBoardInAFreshProcess) {
  const auto play = [](uint64_t seed) {
    test::Journey journey({.seed = seed});
    journey.Play([&](drive::Driver& game) {
      drive::AutoPlayer player(game);
      player.StartLevel(20);
      // A false from WaitForTurn ends the loop before the fifth move.
      for (int move = 0; move < 5 && player.WaitForTurn(); ++move) player.MakeBestMove();
      player.WaitForTurn();
      journey.Remember("board", test::Board::Picture());
    });
    return journey.Recall("board");
  };
  const std::string board = play(7);
  EXPECT_EQ(play(7), board);
  EXPECT_NE(play(8), board);
}

}  // namespace
}  // namespace mochi
