/*
 * Checks what the player sees around the board: goal tiles and the chips that fly to them, a
 * level's coins, the rainbow's meter and the settings window. LaunchThreeReds makes the match of a
 * small level and stops while its chips are in the air, so that a test can follow a flight or
 * break one off. Texts and components are read from the live scene.
 */
#include <gtest/gtest.h>

#include "core/scene/components.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "m3/board.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/flow/effects/coin_bonus_animations.h"
#include "m3/flow/goals/goal_chip_movement.h"
#include "m3/flow/hud/charged_booster_view.h"
#include "ui/sound/audio_assistant.h"

namespace mochi {
namespace {

// Swapping (1, 1) down makes a row of three reds, and nothing falls in after it.
constexpr std::string_view kThreeReds = R"(
  goals: {Green: 5, Red: 20}
  board: |
    g! r! b! *1!
    r  b  r  y
)";

int Flights() { return test::Board::session().chip_handler->CountFlyingChips(); }

std::vector<Ref<GoalChipMovement>> LaunchThreeReds(test::Board& board) {
  board.player.Swap({1, 1}, {1, 0});
  std::vector<Ref<GoalChipMovement>> flying;
  board.game.Until([&] {
    // The list is built anew on each poll, and movements without a goal_target are dropped, so the
    // wait ends only when three chips are bound for a goal.
    flying = Scene::FindComponents<GoalChipMovement>();
    std::erase_if(flying, [](const auto& movement) { return !movement->goal_target; });
    return flying.size() == 3;
  });
  return flying;
}

TEST(GoalPanel, ChipsFlyToTheirOwnTileAndCountOnArrival) {
  test::Board board(kThreeReds);
  EXPECT_FALSE(board.game.Find("Tiles/Goal3"));
  EXPECT_FALSE(board.game.Find("Timer"));

  const Ref<GoalChipMovement> chip = LaunchThreeReds(board).front();
  const Vec3 tile = board.game.Get("ColorTargetItem0")->position();
  // Item 0 is the red goal, although the level names green first. It still shows 20 while its
  // chips are in the air.
  EXPECT_EQ(board.game.Text("ColorTargetItem0"), "20");
  float nearest = kInfinity;
  // The reference turns false once the flying piece is destroyed, so the loop follows the chip to
  // the end of its flight.
  for (; chip; board.game.Step()) nearest = std::min(nearest, Distance(chip->position(), tile));
  EXPECT_LT(nearest, 0.5f);

  board.Settle();
  EXPECT_EQ(board.game.Text("ColorTargetItem0"), "17");
  EXPECT_EQ(board.game.Text("ColorTargetItem1"), "5");
  EXPECT_EQ(board.game.Text("MovesCounter/tf"), std::to_string(board.moves_left()));
}

TEST(GoalPanel, APieceDestroyedInFlightDoesNotKeepTheBoardBusy) {
  test::Board board(kThreeReds);
  const auto flying = LaunchThreeReds(board);
  ASSERT_EQ(Flights(), 3);
  // The destroyed chip has to leave the count at once, not when it would have landed.
  flying.front()->owner().DestroyNow();
  EXPECT_EQ(Flights(), 2);
  board.game.Wait(1);
  EXPECT_EQ(Flights(), 0);
}

TEST(GoalPanel, TheLevelsCoinsAddUpExactlyAndLeaveNothingBehind) {
  test::Board board(kThreeReds);
  const auto coins = EnsureComponent<LevelCoinsBonusAnimation>(board.session().object());
  std::vector<uint32_t> shares;
  coins->on_fly_end.Subscribe(coins, [&](uint32_t share) { shares.push_back(share); });
  coins->StartRoutine(coins->Play(100, 6));
  board.game.Wait(2);
  // 100 / 6 is 16 with 4 over, and the last share takes the rest: 5 * 16 + 20 = 100.
  EXPECT_THAT(shares, testing::ElementsAre(16, 16, 16, 16, 16, 20));
  EXPECT_TRUE(Scene::FindComponents<PowerupCoinBonusAnimation>().empty());
}

TEST(LevelInterface, ARainbowThatNeverTookOffDoesNotFillTheNextMeter) {
  // The flag is static and outlives its level, so a new board has to start without it.
  ChargedBoosterView::isFullCharge = true;
  test::Board board(kThreeReds);
  EXPECT_EQ(board.game.Get("ChargedBoosterView/circle")->GetComponent<Image>()->fill_amount, 0);
}

TEST(LevelInterface, TheSettingsStopTheClockAndTheirCrossUndoesChanges) {
  // The text ends with a new line, so further terms can follow the board at the same indent as
  // goals.
  test::Board board(std::string(kThreeReds) + "  limitation: Time\n  limit: 90\n");
  EXPECT_FALSE(board.game.Find("MovesCounter"));
  EXPECT_EQ(board.game.Text("Clock/Minutes"), "01");
  const float volume = AudioAssistant::music_volume();

  board.game.Tap("SideBar/Settings");
  board.game.Tap("music/slider");
  EXPECT_NE(AudioAssistant::music_volume(), volume);
  const float left = board.session().limitation->LeftTime();
  board.game.Wait(2);
  EXPECT_EQ(board.session().limitation->LeftTime(), left);

  board.game.Tap("Close");
  board.game.Gone("SettingsWindow");
  EXPECT_EQ(AudioAssistant::music_volume(), volume);
  board.Swap({1, 1}, {1, 0});
  // This index follows the order in which the level names its goals, so red is 1 here.
  EXPECT_EQ(board.goal_left(1), 17);
  EXPECT_LT(board.session().limitation->LeftTime(), left);
}

}  // namespace
}  // namespace mochi
