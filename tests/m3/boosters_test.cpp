/*
 * Uses the four boosters by taps on small boards and checks the cells, the stock, the moves and
 * the flags that hold the board still. Start puts up the board first, because the game that the
 * level and the stock are set in comes with it. Press arms a booster, TapCell aims it, and
 * WaitForEnd returns once it is gone and the board has settled.
 */
#include <gtest/gtest.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "m3/board.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/flow/hud/cpanel.h"
#include "m3/flow/hud/ui_assistant.h"
#include "m3/flow/start/match_three_starter.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/boosters/booster_button.h"
#include "m3/pieces/boosters/booster_shake.h"
#include "m3/pieces/boosters/in_game_booster.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// Nothing falls in, and the two bombs leave it a move, so that it is never shuffled.
constexpr char kStillBoard[] = R"(
  goals: {Red: 50}
  board: |
    r! g! b! y! *1!
    g  b  y  r  g
    b  y  r  g  *1
)";

class BoostersTest : public testing::Test {
 protected:
  void Start(std::string_view level) {
    board.emplace(level);
    // The buttons already exist when the level is set to 20, so they are told to update
    // afterwards.
    G::engine->player->set_current_level(20);
    for (const auto& button : MatchThreeStarter::root->GetComponentsInChildren<BoosterButton>())
      button->UpdateEnableView();
    // The stock ids differ from the button names: Hammer spends "spoon", SpinningTop "finger" and
    // Paw "hand".
    for (const char* id : {"spoon", "finger", "hand", "shake"}) StockUtil::SetStock(IdOf(id), 2);
  }

  void Press(const std::string& button) {
    board->game.Tap("Boosters/" + button);
    board->game.Wait(0.5f);
  }
  void TapCell(int2 cell) {
    board->game.Tap(board->player.PlaceOf(cell));
    board->game.Step(3);
  }
  void WaitForEnd() {
    // The shake is followed by its own flag, the other boosters by their component under the slot
    // folder, so both have to be clear.
    board->game.Until([] { return !IsBoosterAlive() && !BoosterShake::busy; }, "the booster to end");
    board->Settle();
    EXPECT_EQ(UIAssistant::main->GetCurrentPage(), "Field");
  }

  static bool IsBoosterAlive() { return !!Slot::folder->GetComponentInChildren<InGameBooster>(); }
  static std::string IdOf(const std::string& name) { return "@match_three/boosters/" + name; }
  static uint32_t Stock(const std::string& name) { return StockUtil::GetAmount(IdOf(name)); }

  std::optional<test::Board> board;
};

TEST_F(BoostersTest, TheHammerHitsOneCellForOneOfItsStockAndNoMove) {
  Start(R"(
    goals: {Red: 50}
    board: |
      r! @!  *1!
      g  #2  y
  )");
  const int moves = board->moves_left();
  Press("Hammer");
  TapCell({1, 1});
  board->game.Wait(2);
  ASSERT_TRUE(IsBoosterAlive()) << "A rainbow is refused, and the hammer waits on";
  TapCell({0, 1});
  WaitForEnd();
  EXPECT_EQ(board->Picture(), "e @ *1 / g # y");
  EXPECT_EQ(board->goal_left(), 49);
  EXPECT_EQ(board->game.Text("Hammer/CounterBR/buttons/count"), "1");

  // The bomb at (2, 1) also clears the chip at (2, 0). The rainbow at (1, 1) stands on a block, so
  // it can only move down sideways, into (2, 0).
  Press("Hammer");
  TapCell({2, 1});
  WaitForEnd();
  EXPECT_EQ(board->Picture(), "e e e / g # @") << "The bomb goes off, and the rainbow slides into the gap";
  EXPECT_EQ(Stock("spoon"), 0u);
  EXPECT_EQ(board->moves_left(), moves);
}

TEST_F(BoostersTest, TheTopClearsItsCrossOverHolesAndHitsItsCentreRepeatedly) {
  Start(R"(
    goals: {Jelly: all}
    board: |
      -   -  b!   -  -  -
      g!  -  y~2  #2 @! r!
      X   X  b    X  X  *1~
  )");
  Press("SpinningTop");
  TapCell({2, 1});
  WaitForEnd();
  // Row 1 and column 2 are cleared, even beyond the hole at (1, 1), while the rainbow stays. The
  // block at (3, 1) is hit once and drops from level 2 to 1, but the centre loses both layers of
  // its jelly in one use.
  EXPECT_EQ(board->Picture(), "- - e - - - / e - e # @ e / # # e # # *1");
  EXPECT_EQ(board->slot(3, 1)->block()->level, 1);
  EXPECT_FALSE(board->slot(2, 1)->jelly);
  EXPECT_EQ(Stock("finger"), 1u);
}

TEST_F(BoostersTest, ThePawExchangesFarChipsWhetherOrNotTheyMatch) {
  Start(kStillBoard);
  Press("Paw");
  // A blue chip and a bomb change places across the board. No match comes of it, and the exchange
  // stands.
  TapCell({0, 0});
  TapCell({4, 2});
  WaitForEnd();
  EXPECT_EQ(board->Picture(), "r g b y b / g b y r g / *1 y r g *1");

  Press("Paw");
  // This brings a blue chip to (3, 2), beside those at (2, 2) and (4, 2), and the three are
  // cleared.
  TapCell({1, 1});
  TapCell({3, 2});
  WaitForEnd();
  EXPECT_EQ(board->Picture(), "r g e e e / g y y r g / *1 y r g *1");
  EXPECT_EQ(Stock("hand"), 0u);
}

TEST_F(BoostersTest, CancellingCostsNothingAndGivesTheBoardBack) {
  Start(kStillBoard);
  const std::string before = board->Picture();
  for (const char* button : {"Hammer", "SpinningTop", "Paw"}) {
    Press(button);
    EXPECT_EQ(SlotGravity::pause, 1);
    board->game.Tap("Cancel");
    WaitForEnd();
    board->game.Gone("Cancel");
  }
  Press("Paw");
  // Choosing the same cell twice also cancels the paw, without the Cancel button.
  TapCell({0, 0});
  TapCell({0, 0});
  WaitForEnd();

  EXPECT_EQ(board->Picture(), before);
  EXPECT_EQ(Stock("spoon") + Stock("finger") + Stock("hand"), 6u);
  // The bomb at (4, 0) still answers a double tap, which shows that the board takes input again.
  board->DoubleTap({4, 0});
  EXPECT_NE(board->Picture(), before);
}

TEST_F(BoostersTest, TheShakeShufflesOnceForTwoQuickPresses) {
  Start(kStillBoard);
  const std::string before = board->Picture();
  board->game.Tap("Shake");
  board->game.Tap("Shake");
  WaitForEnd();
  EXPECT_NE(board->Picture(), before);
  EXPECT_EQ(Stock("shake"), 1u);
}

TEST_F(BoostersTest, NothingStaysHeldWhenTheLevelEndsUnderABooster) {
  Start(kStillBoard);
  Press("Hammer");
  TapCell({0, 0});
  // The shake is started directly while the hammer is still alive, so that two boosters hold the
  // board when the level is destroyed.
  board->game.Find("Shake")->GetComponent<BoosterShake>()->BoosterActivate();
  ASSERT_TRUE(BoosterShake::busy);
  ASSERT_EQ(CPanel::uiAnimation, 1);

  MatchThreeStarter::root->Destroy();
  board->game.Wait(2);
  EXPECT_FALSE(BoosterShake::busy);
  EXPECT_EQ(SlotGravity::pause, 0);
  EXPECT_EQ(CPanel::uiAnimation, 0);
  // The hammer had its cell but did not finish, so nothing was taken from the stock.
  EXPECT_EQ(Stock("spoon"), 2u);
}

TEST_F(BoostersTest, WithNoneInStockAPurchasePressesTheButtonAgain) {
  Start(kStillBoard);
  StockUtil::SetStock(IdOf("spoon"), 0);
  // The booster costs 300: with 299 the purchase is refused and changes nothing, and 301 leaves 1.
  StockUtil::SetStock("@stock/money", 299);
  Press("Hammer");
  board->game.Tap("btn_buy");
  board->game.Tap("NoGoldWindow/panel/btn_close");
  EXPECT_EQ(StockUtil::GetAmount("@stock/money"), 299u);
  EXPECT_EQ(Stock("spoon"), 0u);

  StockUtil::SetStock("@stock/money", 301);
  board->game.Tap("btn_buy");
  board->game.Gone("BoosterPurchaseWindow");
  EXPECT_EQ(StockUtil::GetAmount("@stock/money"), 1u);
  // The bought hammer is armed without another press, but stays in stock until it has hit a cell.
  EXPECT_EQ(Stock("spoon"), 1u);
  EXPECT_TRUE(IsBoosterAlive());
}

}  // namespace
}  // namespace mochi
