/*
 * Checks which bomb a match makes, what each blast or mix takes, and how the charged booster
 * brings a rainbow onto the field. The tables run through ExpectRemains, which plays one swap or
 * double tap per board and compares the chips left over. Tests about timing use BeginSwap instead
 * and step the game to a chosen moment before they act again.
 */
#include "m3/core/field/field.h"
#include "m3/pieces/bombs/ultra_color_bomb.h"
#include "m3/pieces/boosters/charged_booster.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/layers/jelly.h"
#include "small_board.h"

namespace mochi {
namespace {

using test::SmallBoard;

struct SwapCase {
  const char* rows;
  int2 from;
  int2 to;
  const char* remains;
};

// One board is restarted for each row, and equal cells mean a double tap. Remains is a sorted list
// that says nothing of places, so the expected text is in character order. The busy check catches
// a chip that a blast left locked.
void ExpectRemains(std::initializer_list<SwapCase> cases) {
  SmallBoard board("r");
  for (const auto& [rows, from, to, remains] : cases) {
    board.Start(rows);
    from == to ? board.DoubleTap(from) : board.Swap(from, to);
    board.game.Wait(1);
    EXPECT_EQ(board.Remains(), remains) << rows;
    EXPECT_FALSE(Chip::HasAnyBusyChip()) << rows;
  }
}

// Swapping (2, 1) down makes a line of four.
constexpr char kLineOfFour[] = "- - r - / r r g r";

// Starts the swap and returns, so that a test can step in while the chips are still moving.
void BeginSwap(int2 from, int2 to) {
  SmallBoard::session().SwapByPlayer(SmallBoard::chip(from.x, from.y), SmallBoard::chip(to.x, to.y), false, false, 0);
}

// Three in a line make nothing; four in a line or a square make *1, an L of five makes *2, the
// cross of six makes *3, and five in a line make the rainbow. Growing chips merge into their next
// stage instead.
TEST(Bombs, TheShapeOfAMatchChoosesTheBombWhichSurvivesIt) {
  ExpectRemains({
      {"r r g r", {3, 0}, {2, 0}, "g"},
      {"- - r - / r r g r", {2, 1}, {2, 0}, "*1 g"},
      {"r r - / r g r", {2, 0}, {1, 0}, "*1 g"},
      {"- r - - / - r - - / r g r r", {0, 0}, {1, 0}, "*2 g"},
      {"- r - - / - r - - / r g r r / - r - -", {1, 0}, {1, 1}, "*3 g"},
      {"- - r - - / r r g r r", {2, 1}, {2, 0}, "@ g"},
      {"F1 F1 g F1", {3, 0}, {2, 0}, "F2 g"},
  });
}

// A *1 reaches one cell each way but no diagonals, and a *2 two cells. Drops, growing chips and
// the rainbow here outlast a blast. A branch takes the hit for what lies under it, so the covered
// bomb in the last row stays and does not go off.
TEST(Bombs, ABlastTakesItsPatternAndSetsOtherBombsOff) {
  ExpectRemains({
      {"r g b / y *1 o", {1, 0}, {1, 0}, "b r"},
      {"b g r *2 y o w", {3, 0}, {3, 0}, "b w"},
      {"r *1 *1 *1 g b", {1, 0}, {1, 0}, "b"},
      {"- D - / F1 *1 @", {1, 0}, {1, 0}, "@ D F1"},
      {"r= *1 Sb", {1, 0}, {1, 0}, "r"},
      {"*1= *1 X", {1, 0}, {1, 0}, "# *1"},
  });
}

// In the first two rows the bomb ends at x 1 whichever chip is dragged, so it takes the r and the
// g but not the b. Two rainbows clear the board except for an X and a third rainbow.
TEST(Bombs, MixesGoOffWhereTheSwapLeavesThem) {
  ExpectRemains({
      {"*1 r g b", {0, 0}, {1, 0}, "b"},
      {"*1 r g b", {1, 0}, {0, 0}, "b"},
      {"w r *1 *1 g b", {2, 0}, {3, 0}, "b w"},
      {"@ r g r #1 b", {0, 0}, {1, 0}, "b g"},
      {"@ *1 g r *1 b y", {0, 0}, {1, 0}, "g y"},
      {"r g #1 X @ / @ @ b y o", {0, 0}, {1, 0}, "# @"},
      {"r @ @ g / b y o w", {2, 1}, {1, 1}, ""},
      {"r g y / b @ o / w @ c", {1, 0}, {1, 1}, ""},
  });
}

TEST(Bombs, AMixBegunWhileAMatchFormsItsBombWaitsForItsSwapAndCostsAMove) {
  SmallBoard board("- - r - - - - - / r r g r - *1 b y");
  const int moves = board.moves_left();
  BeginSwap({2, 1}, {2, 0});
  // The line of four is now merging into its bomb. The second swap starts during that, takes the b
  // and the y, and must leave the new *1 alone.
  board.game.Until([] { return SmallBoard::chip(0, 0)->destroying; });
  board.game.Wait(0.15f);
  BeginSwap({5, 0}, {6, 0});
  board.Settle();
  EXPECT_EQ(board.Remains(), "*1 g");
  EXPECT_EQ(board.moves_left(), moves - 2);
}

TEST(Bombs, OneThatIsSetOffInMidSwapGoesOffOnlyOnce) {
  SmallBoard board("*1 r #3");
  board.session().CountEvent();
  BeginSwap({0, 0}, {1, 0});
  board.game.Wait(0.1f);
  SlotExtensions::Hit(board.slot(0, 0), "");
  board.Settle();
  EXPECT_EQ(board.block(2, 0)->level, 3) << "only a second blast, from its new cell, reaches the block";
}

// The chip above the rainbow is a g, so both g chips go and the two r chips stay.
TEST(Bombs, ARainbowThatIsHitTakesTheColourAboveIt) {
  SmallBoard board("g r - / @ r g");
  board.session().CountEvent();
  SlotExtensions::Hit(board.slot(0, 0), "");
  board.game.Wait(3);
  EXPECT_EQ(board.Remains(), "r r");
}

// Jam spreads from the bomb's cell to x 3, but x 1 has jelly, which only drops from 2 to 1. The
// bomb's own jelly needs the wait before it is gone.
TEST(Bombs, ABlastCarriesJamExceptOntoJellyAndWearsJellyDownOnce) {
  SmallBoard board("b r~2 *1J~ g y", "Jam: all, Jelly: all");
  board.DoubleTap({2, 0});
  EXPECT_EQ(board.slot(1, 0)->jelly->level, 1);
  EXPECT_FALSE(board.slot(1, 0)->jam);
  EXPECT_TRUE(board.slot(3, 0)->jam);
  EXPECT_FALSE(board.slot(4, 0)->jam);
  board.game.Wait(2);
  EXPECT_FALSE(board.slot(2, 0)->jelly);
}

TEST(ChargedBooster, CreditsACombosBonusAndBringsARainbowWhenFull) {
  SmallBoard board("*1 *1 - r - *1");
  ChargedBooster& meter = *board.session().charged_booster;
  board.DoubleTap({5, 0});
  EXPECT_EQ(meter.GetCurrentCharge(), 0);
  board.game.Wait(4);
  const int single = meter.GetCurrentCharge();
  EXPECT_GT(single, 0);

  board.DoubleTap({0, 0});
  board.game.Wait(4);
  const int with_combo = meter.GetCurrentCharge();
  // The first tap earned one single. Two more bombs would bring the total to three singles, so
  // anything above that is the combo's bonus.
  EXPECT_GT(with_combo, 3 * single);

  meter.FullCharge();
  board.game.Wait(4);
  // A forced full charge is spent on the rainbow and leaves the charge earned before it untouched.
  EXPECT_EQ(meter.GetCurrentCharge(), with_combo);
  ASSERT_EQ(board.Remains(), "@");
  EXPECT_TRUE(board.chip(3, 0)->GetComponent<UltraColorBomb>()->is_spawned_by_charged_booster);
}

TEST(ChargedBooster, TheChipThatARainbowFliesToIsLeftOutOfMatches) {
  SmallBoard board(kLineOfFour);
  // Leaves the chip at x 0 as the rainbow's only possible target. Once it is taken, the swap
  // matches just the three at x 1 to 3, which make no bomb.
  for (const Ref<Slot>& slot : board.session().field->GetAliveSlots()) slot->chip()->is_contest_chip = slot->x() > 0;
  board.session().charged_booster->FullCharge();
  board.game.Until([] { return SmallBoard::chip(0, 0)->busy(); });
  BeginSwap({2, 1}, {2, 0});
  board.game.Wait(4);
  EXPECT_EQ(board.Remains(), "@ g");
}

TEST(ChargedBooster, ChipsThatAreFormingABombAreNoTarget) {
  SmallBoard board(kLineOfFour);
  BeginSwap({2, 1}, {2, 0});
  board.game.Until([] { return SmallBoard::chip(0, 0)->destroying; });
  // The target is drawn at random, so one draw could be right by luck. Only the g, now at (2, 1),
  // is not part of the match.
  for (int draw = 0; draw < 10; ++draw)
    ASSERT_EQ(FieldExtensions::GetRandomPossiblePowerUpTargetSlot(*board.session().field), board.slot(2, 1));
}

// The new level starts while the rainbow is in the air. It must neither land on the new chips nor
// stay behind in the scene.
TEST(ChargedBooster, ARainbowInFlightGoesWithItsLevel) {
  SmallBoard board("r g");
  board.session().charged_booster->FullCharge();
  board.game.Wait(1.1f);
  board.Start("b y");
  board.game.Wait(4);
  EXPECT_EQ(board.Picture(), "b y");
  EXPECT_FALSE(board.game.Find("flying_rainbow"));
}

}  // namespace
}  // namespace mochi
