/*
 * Lets chips fall on small boards until they rest and compares the picture, with marks on the
 * cells for direction, walls, portals, generators and exits. Later tests hold chips up with locks,
 * push them or put them into a half-moved state by hand. Each then checks that the chips settle
 * and that none stays busy, since a busy chip would never come to rest.
 */
#include "config/m3_settings.h"
#include "m3/core/settings/config.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/cells/slot_locks.h"
#include "small_board.h"

namespace mochi {
namespace {

using test::SmallBoard;

// Chips fall straight down first and slide sideways only where the way down is blocked, as beside
// an X. A portal carries a chip from (1 to )1: in the tenth row the r passes through and drops,
// and the g follows it into the exit cell. If the exit is taken and cannot empty, the chip stays
// where it is.
TEST(Gravity, ChipsComeToRestWhereTheirCellsSendThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"r / g / e / e", "e / e / r / g"},
      {"e r e / e e e", "e e e / e r e"},
      {"r e / X e", "e e / # r"},
      {"r g / X e / X e", "e e / # r / # g"},
      {"r_ / e", "r / e"},
      {"r e| / X e|", "r e / # e"},
      {"r= / e", "#r / e"},
      {"r> e> e>", "e e r"},
      {"e^ / r^", "r / e"},
      {"g - e)1 / r(1 - e", "e - g / e - r"},
      {"r(1 - g)1", "r - g"},
      {"r(1 - g)1 / e - -", "e - g / r - -"},
  };
  SmallBoard board("r");
  for (const auto& [start, rest] : cases) {
    board.Start(start);
    board.game.Wait(1);
    EXPECT_EQ(board.Picture(), rest) << start;
    EXPECT_FALSE(Chip::HasAnyBusyChip()) << start;
  }
}

// The same layout without the generator lets the chip slide over the X. Here the column at x 1 is
// filled from above, so the p keeps its place.
TEST(Gravity, NothingSlidesIntoAColumnThatAGeneratorFeeds) {
  SmallBoard board("p e+ / X e");
  board.game.Wait(1);
  EXPECT_EQ(board.chip(0, 1)->id, static_cast<int>(EnumColor::Pink));
  EXPECT_TRUE(board.chip(1, 0) && board.chip(1, 1));
}

TEST(Gravity, ChipsThatChangedPlacesDoNotWaitForEachOther) {
  SmallBoard board("r / g");
  const Ref<Chip> upper = board.chip(0, 1), lower = board.chip(0, 0);
  board.session().SwapByPlayer(upper, lower, /*only_for_matching=*/true);
  board.game.Wait(1);
  // Lifts both chips by half a cell as if they were falling. If each waited for the other to land
  // first, neither would and both would stay busy.
  for (const Ref<Chip>& chip : {upper, lower}) {
    chip->owner().Move(kUp * 0.5f);
    chip->is_moving = true;
    chip->velocity = 0;
  }
  board.game.Wait(1);
  EXPECT_EQ(board.Picture(), "g / r");
  EXPECT_FALSE(Chip::HasAnyBusyChip());
}

// The copy shares the hold of the first lock, while the second lock is a hold of its own. The r
// therefore survives DestroyChip and hangs over the empty cell until the second is disposed too.
TEST(Gravity, ALockedChipHangsUntilItsLastLockIsGivenBack) {
  SmallBoard board("r / g");
  SlotChipLock first = SlotChipLock::LockSwap(board.slot(0, 1));
  SlotChipLock copy = first;
  SlotChipLock second = SlotChipLock::FullLock(board.slot(0, 1));
  board.chip(0, 1)->DestroyChip();
  board.chip(0, 0)->DestroyChip();
  first.Dispose();
  copy.Dispose();
  board.game.Wait(1);
  EXPECT_EQ(board.Picture(), "r / e");

  second.Dispose();
  board.game.Wait(1);
  EXPECT_EQ(board.Picture(), "e / r");
  EXPECT_TRUE(board.chip(0, 0)->swapable && board.chip(0, 0)->destroyable);
}

TEST(Gravity, ACopiedGravityLockGivesItsHoldBackOnce) {
  SmallBoard board("r / g");
  SlotGravity& gravity = *board.slot(0, 0)->slotGravity;
  SlotGravity::GravityLock held = gravity.DisableGravity();
  SlotGravity::GravityLock other = gravity.DisableGravity();
  SlotGravity::GravityLock copy = held;
  held.Release();
  copy.Release();
  held.Release();
  EXPECT_EQ(gravity.disable_count(), 0);
  other.Release();
  EXPECT_EQ(gravity.disable_count(), 0);
}

TEST(Gravity, APushEndsEvenInLongFramesAndTheChipComesBack) {
  SmallBoard board("r");
  const Ref<Chip> chip = board.chip(0, 0);
  // Each frame then takes two thirds of the push away, which would swing it between a third and minus a third.
  Time::set_scale(60 / (1.5f * Config::instance().settings().feel.impulse_magnitude_fade_multiplier));
  board.game.Step();
  chip->AppendImpulse({9, 0, 0});
  board.game.Step(40);
  EXPECT_FALSE(chip->busy());
  EXPECT_TRUE(IsZero(chip->owner().local_position()));
}

// After the first wait the drops lie at y 1 on the r and the g. DestroyChip does nothing to them
// but removes the chips below, so both fall to y 0. Only the left cell has an exit, so one drop is
// counted and the other stays.
TEST(Gravity, ASugarDropSurvivesHitsAndLeavesOnlyByAnExit) {
  SmallBoard board("D - D / r - g / eE - e", "SugarDrop: 2");
  board.game.Wait(1);
  for (const int x : {0, 2}) {
    board.chip(x, 1)->DestroyChip();
    board.chip(x, 0)->DestroyChip();
  }
  board.game.Wait(4);
  EXPECT_EQ(board.Picture(), "e - e / e - e / e - D");
  EXPECT_EQ(board.goal_left(), 1);
}

}  // namespace
}  // namespace mochi
