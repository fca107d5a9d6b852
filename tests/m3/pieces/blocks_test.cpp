/*
 * Hits blocks, branches, stones and other obstacles on small boards and compares what is left with
 * a picture in text. Rows are written from the top down and parted by a slash, so the last row is
 * y 0. Most tests go through MatchBeside, which opens a new event for each hit, because a block
 * loses only one level in an event. Damage may be read at once, but falling chips, flights to a
 * goal and removals need game time, hence the waits before a picture is compared.
 */
#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/pieces/blocks/block.h"
#include "m3/pieces/blocks/immortal_block.h"
#include "m3/pieces/blocks/moving_block.h"
#include "m3/pieces/blocks/weed.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/stone_chip.h"
#include "small_board.h"
#include "support/log_capture.h"

namespace mochi {
namespace {

using test::SmallBoard;

constexpr int kRed = static_cast<int>(EnumColor::Red);

// As a match beside the cell would, in an event of its own.
void MatchBeside(int x, int y, int color = kRed) {
  // Without a new event, a second call in a row would cost the block nothing.
  SmallBoard::session().CountEvent();
  SlotExtensions::ApplyNeighborSlotHit(SmallBoard::slot(x, y), color, false);
}

// The first match takes the block from 3 to 2. The next two hits belong to the same event and
// change nothing, while the forced crush ignores that and leaves 1.
TEST(Blocks, LoseOneLevelInAnEventUnlessTheHitIsForced) {
  SmallBoard board("r - / #3 #1", "Block: all");
  MatchBeside(0, 0);
  SlotExtensions::ApplyNeighborSlotHit(board.slot(0, 0), kRed, false);
  SlotExtensions::Hit(board.slot(0, 0), "");
  EXPECT_EQ(board.block(0, 0)->level, 2);
  board.block(0, 0)->BlockCrush(true);
  EXPECT_EQ(board.block(0, 0)->level, 1);

  // A new event takes the last level, and the red chip above falls into the freed cell. The other
  // block was never hit, so one of the two goals is left.
  MatchBeside(0, 0);
  board.game.Wait(3);
  EXPECT_EQ(board.Picture(), "e - / r #");
  EXPECT_EQ(board.goal_left(), 1);
}

// A match of the wrong colour does not use up the event either: the direct hit that follows it in
// the same event still takes a level.
TEST(Blocks, AColouredOneMindsTheColourOfAMatchButNotOfADirectHit) {
  SmallBoard board("Co2");
  MatchBeside(0, 0, Chip::blockLightBlueColorID);
  EXPECT_EQ(board.block(0, 0)->level, 2);
  SlotExtensions::Hit(board.slot(0, 0), "");
  EXPECT_EQ(board.block(0, 0)->level, 1);
  MatchBeside(0, 0, Chip::blockOrangeColorID);
  board.game.Wait(1);
  EXPECT_EQ(board.Picture(), "e");
}

TEST(Blocks, ALevelWithoutAPictureIsLogged) {
  SmallBoard board("#1");
  // Starts after the board is built, so that only the second Initialize, with the level forced to
  // 0, is captured.
  const test::LogCapture log;
  board.block(0, 0)->level = 0;
  board.block(0, 0)->Initialize();
  EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("Invalid level value 0")));
  EXPECT_FALSE(board.block(0, 0).As<Block>()->sr->sprite);
}

// The four blocks at x 0 and 1 form one square, drawn by its top left block at (0, 1) while the
// other three show nothing. The column at x 2 has no partner, so both of its blocks keep a sprite
// of their own.
TEST(Blocks, ImmortalOnesJoinInSquaresFromTheTopLeft) {
  SmallBoard board("X X X / X X X");
  const auto sprite_at = [&](int x, int y) { return board.block(x, y).As<ImmortalBlock>()->sprite_renderer->sprite; };
  EXPECT_TRUE(sprite_at(0, 1) && sprite_at(2, 1) && sprite_at(2, 0));
  EXPECT_NE(sprite_at(0, 1), sprite_at(2, 1));
  EXPECT_FALSE(sprite_at(1, 1) || sprite_at(0, 0) || sprite_at(1, 0));
}

TEST(Branch, IgnoresMatchesBesideItAndIsCountedOnceHoweverOftenItIsHit) {
  SmallBoard board("r= g= b= / e - -", "Branch: all");
  MatchBeside(0, 1);
  board.game.Wait(2);
  EXPECT_EQ(board.goal_left(), 3);

  // The second crush comes while the first is still playing out. The goal must drop from 3 to 2
  // only, and nothing may be left flying to it.
  board.block(0, 1)->BlockCrush(true);
  board.game.Wait(0.2f);
  board.block(0, 1)->BlockCrush(true);
  board.game.Wait(3);
  EXPECT_EQ(board.Picture(), "e #g #b / r - -");
  EXPECT_EQ(board.goal_left(), 2);
  EXPECT_FALSE(board.session().chip_handler->HasFlyingChips());
}

// Nothing is hit or swapped: the three reds match by themselves, and branches and chips are both
// gone once the board has been built.
TEST(Branch, AMatchThatLayWhollyUnderBranchesIsTakenOnceTheyAreGone) {
  const SmallBoard board("r= r= r=");
  EXPECT_EQ(board.Picture(), "e e e");
}

// Each round hits both cells in separate events. The pot lasts three rounds; the stone under the
// branch is bare after the first and gone after the second.
TEST(Stones, APotTakesThreeHitsAndABranchTakesTheLastHitOfTheStoneUnderIt) {
  SmallBoard board("Sp3 Sb=");
  for (const char* expected : {"S S", "S e", "e e"}) {
    MatchBeside(0, 0);
    MatchBeside(1, 0);
    board.game.Wait(1);
    EXPECT_EQ(board.Picture(), expected);
  }
}

// The swap lines up three chips of stage 2, which merge into one of the last stage. That one
// leaves without a further match and counts once, so 2 becomes 1.
TEST(GrowingChip, TheLastStageLeavesByItselfAndIsCounted) {
  SmallBoard board("F2 F2 g F2", "Growing: 2");
  board.Swap({3, 0}, {2, 0});
  board.game.Wait(4);
  EXPECT_EQ(board.Remains(), "g");
  EXPECT_EQ(board.goal_left(), 1);
}

class GeneratorBlockTest : public testing::Test {
 protected:
  // The third hit sets the generator off, and waiting for the pause stops the test in mid-turn.
  // The pause is static, so each test checks that it is back at 0.
  void SetOff() {
    for (int hit = 0; hit < 3; ++hit) MatchBeside(0, 0);
    board.game.Until([] { return SlotGravity::pause > 0; });
  }

  SmallBoard board{"Go r - g - o"};
};

TEST_F(GeneratorBlockTest, TurnsTwoChipsIntoItsColourAtEveryThirdHit) {
  SetOff();
  board.game.Wait(1);
  EXPECT_EQ(board.Picture(), "# o - o - o");
  EXPECT_EQ(board.block(0, 0)->level, 1);
  EXPECT_EQ(SlotGravity::pause, 0);
}

// The chips at 1 and 3 are the only ones not yet orange, hence the two that were chosen. The turn
// has to end and release gravity with neither of them there.
TEST_F(GeneratorBlockTest, SkipsChipsThatAreTakenMeanwhile) {
  SetOff();
  for (const int x : {1, 3}) board.chip(x, 0)->DestroyChip();
  board.game.Wait(1);
  EXPECT_EQ(board.Picture(), "# e - e - o");
  EXPECT_EQ(SlotGravity::pause, 0);
}

// Checked without any wait: destroying the block has to give back the pause and the busy chips at
// once.
TEST_F(GeneratorBlockTest, LetsGoOfGravityWhenItIsDestroyedInMidTurn) {
  SetOff();
  board.block(0, 0)->object()->DestroyNow();
  EXPECT_EQ(SlotGravity::pause, 0);
  EXPECT_FALSE(Chip::HasAnyBusyChip());
}

// On the first board the match at 3 to 5 is not beside the weed, which then spreads onto the g. On
// the second the match at 2 to 4 touches the weed and kills it, so nothing grows.
TEST(Weed, GrowsOntoAChipAfterAMoveThatKilledNone) {
  SmallBoard board("W g - r r b r");
  board.game.Wait(1.5f);
  board.Swap({6, 0}, {5, 0});
  board.game.Wait(1);
  EXPECT_EQ(board.Picture(), "# # - e e e b");

  board.Start("b W r r b r");
  board.game.Wait(1.5f);
  board.Swap({5, 0}, {4, 0});
  board.game.Wait(1);
  EXPECT_EQ(board.Picture(), "b e e e e b");
  EXPECT_FALSE(Weed::ExistOnField());
}

// Only the g can be overgrown: the drop cannot, and the | mark closes the way to the r. One of the
// three growths owed is paid and two remain.
TEST(Weed, StaysOwedWhileItHasNowhereToGrow) {
  SmallBoard board("- D - / g W r|");
  Weed::seed = 3;
  Weed::Grow();
  EXPECT_EQ(board.Picture(), "- D - / # # r");
  EXPECT_EQ(Weed::seed, 2);
}

// The bomb in the first row is crushed without going off, or the r beside it would be gone. A drop
// or another moving block closes the way and turns the block back, and when two want the same cell
// only one enters it.
TEST(MovingBlock, CrushesChipsQuietlyAndTurnsBackWhereItsWayIsClosed) {
  const std::pair<const char*, const char*> cases[] = {
      {"M> *1 r", "e # r"}, {"r M> D", "# e D"}, {"r M> M> g", "# e e #"}, {"M> r M<", "e # #"}, {"M^", "#"}};
  SmallBoard board("r");
  for (const auto& [start, moved] : cases) {
    board.Start(start);
    MovingBlock::Move();
    board.game.Wait(1.2f);
    EXPECT_EQ(board.Picture(), moved) << start;
  }
}

// A block is empty at level 1, not 0. The mouse at level 3 leaves on the second hit and the
// butterfly at level 4 on the third; the fourth round changes nothing.
TEST(LiveBlocks, SendTheirCreatureToItsGoalAndStayBehindEmpty) {
  SmallBoard board("Lb4 Lm3 Lb4 Lm3", "Butterfly: all, Mouse: all");
  for (const auto& [butterflies, mice] : {std::pair(2, 2), std::pair(2, 1), std::pair(1, 1), std::pair(1, 1)}) {
    MatchBeside(0, 0);
    MatchBeside(1, 0);
    board.game.Wait(2.5f);
    EXPECT_EQ(board.goal_left(0), butterflies);
    EXPECT_EQ(board.goal_left(1), mice);
  }
  EXPECT_EQ(board.Picture(), "# # # #");
  EXPECT_FALSE(board.block(0, 0)->MakeSenseToHit());
}

}  // namespace
}  // namespace mochi
