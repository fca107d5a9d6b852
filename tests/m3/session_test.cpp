/*
 * Plays whole levels on small boards written as text and checks the rules of a session: which
 * swaps count, how a win or a loss changes stocks and results, when a board is shuffled, and what
 * one level may leave to the next. A typical test builds a Board, makes a swap or lets the player
 * play, waits for the game to settle or for a window, and then reads the board, the session and
 * the stocks. Session, gravity and profile are reached through static members, so state left there
 * can meet the next level.
 */
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/stocks/stocks.h"
#include "config/m3_level.h"
#include "core/containers/collections.h"
#include "desktop/services/recorded_services.h"
#include "engine/services/service.h"
#include "m3/board.h"
#include "m3/core/field/field.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/profile/user_profile.h"
#include "m3/flow/hud/ui_assistant.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/levels/profile_assistant.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/result_windows.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/test_configs.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using test::Board;
using Outcome = drive::AutoPlayer::Outcome;

uint32_t Owned(std::string_view stock) { return G::engine->stocks->GetAmount(stock); }

// Its one move makes three reds. The rest then has no move, but can be shuffled into one.
std::string OneMoveLevel(std::string_view terms) {
  // The terms go in after four spaces, so a caller's second term has to begin its own line with
  // four spaces to stay level with the board key. Braces in the terms, as in {Red: 20}, are not
  // read as format fields, because they come in as an argument.
  return ::fmt::format(R"(
    {}
    board: |
      g! y! b! o!
      b  o  g  y
      g  r  b  o
      r  y  r  g
  )",
                       terms);
}

TEST(Session, OnlyASwapThatMatchesStandsAndCostsAMove) {
  Board board(OneMoveLevel("limit: 9\n    goals: {Red: 20}"));
  const std::string start = board.Picture();
  // The orange would come to (3, 2) above just one other orange, and the yellow matches nothing,
  // so the swap is undone.
  board.Swap({3, 3}, {3, 2});
  EXPECT_EQ(board.Picture(), start);
  EXPECT_EQ(board.moves_left(), 9);

  // The red of (1, 1) trades places with the yellow below it, which fills (0, 0) to (2, 0) with
  // red. The three columns then drop by a cell and leave e at the top, and 20 reds less 3 is 17.
  board.Swap({1, 1}, {1, 0});
  EXPECT_EQ(board.Picture(), "e e e o / g y b y / b o g o / g y b g");
  EXPECT_EQ(board.moves_left(), 8);
  EXPECT_EQ(board.goal_left(), 17);
}

TEST(Session, TheLastMoveCanWinAndTheWinIsSettledOnce) {
  Board board(OneMoveLevel("limit: 1\n    goals: {Red: 3}"));
  const Ref<MatchThreePlayToken> token = board.session().m3_token;
  const uint32_t coins = Owned("@stock/money");
  // The start of the level has already taken a life; the win gives it back, so 4 becomes 5.
  EXPECT_EQ(Owned("@stock/lives"), 4u);

  EXPECT_EQ(board.player.PlayToEnd(), Outcome::Won);
  board.game.Until(Game::IsHome, "home");
  EXPECT_EQ(token->result.left_moves, 0);
  EXPECT_EQ(Owned("@stock/money"), coins + token->GetReward().total());
  EXPECT_EQ(Owned("@stock/paws"), 1u);
  EXPECT_EQ(Owned("@stock/lives"), 5u);
  EXPECT_EQ(G::engine->m3->CurrentMainLevel(), token->level_id + 1);
  EXPECT_EQ(G::engine->m3->GetResult(token).times_won, 1u);
}

// A world's counts of plays and wins may already be the largest there is: a win keeps them there.
TEST(Session, AWinOnCountsAtTheirLargestKeepsThem) {
  Board board(OneMoveLevel("limit: 1\n    goals: {Red: 3}"));
  const Ref<MatchThreePlayToken> token = board.session().m3_token;
  // Both counts begin at UINT32_MAX, where a plain increment would wrap round to 0.
  G::engine->m3->Load({{.table_id = token->table_id,
                        .level_id = token->level_id,
                        .times_played = UINT32_MAX,
                        .times_won = UINT32_MAX}});
  EXPECT_EQ(board.player.PlayToEnd(), Outcome::Won);
  board.game.Until(Game::IsHome, "home");
  const MatchThreeResult result = G::engine->m3->GetResult(token);
  EXPECT_EQ(result.times_won, UINT32_MAX);
  EXPECT_EQ(result.times_played, UINT32_MAX);
}

// Swapping the bomb with the red above it makes five reds, and the moving block faces the cell that the bomb goes to.
TEST(Session, ABlockerWaitsForTheMixOfTheSwapBeforeItSteps) {
  const test::LogCapture log;
  Board board(R"(
    goals: {Red: 30}
    board: |
      g! y! b! o! g!
      y  g  r  M< o
      r  r  *2 r  r
      g  y  g  y  b
  )");
  // The bomb goes up to (2, 2), the cell to the left of the M< at (3, 2), and the red that comes
  // down completes the row y = 1.
  board.Swap({2, 1}, {2, 2});
  // The blast took the chips above it, which no new chips replace.
  EXPECT_THAT(board.Picture(), testing::StartsWith("e e e"));
  EXPECT_THAT(board.Picture(), testing::Not(testing::HasSubstr("*2")));
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST(Session, BoughtMovesGoOnAndADeadBoardIsStillShuffled) {
  Board board(OneMoveLevel("limit: 1\n    goals: {Red: 20}"));
  const uint32_t coins = Owned("@stock/money");
  EXPECT_EQ(board.player.Play(), Outcome::Lost);
  board.game.Wait(3);
  // The board must still be dead when the moves are bought, or finding a move afterwards would not
  // prove a shuffle.
  ASSERT_FALSE(board.session().HasAnyMove());

  board.game.Tap("btn_continue");
  board.game.Until([&] { return board.session().isPlaying && board.session().HasAnyMove(); }, "a shuffle");
  board.Settle();
  EXPECT_EQ(board.moves_left(), 5);
  EXPECT_EQ(Owned("@stock/money"), coins - 200);
  EXPECT_TRUE(board.session().HasAnyMove());
}

TEST(Session, ALossKeepsTheLifeAndAReplayTakesAnother) {
  Board board(OneMoveLevel("limit: 1\n    goals: {Red: 20}"));
  const std::string start = board.Picture();
  EXPECT_EQ(board.player.PlayToEnd(), Outcome::Lost);
  board.game.Tap("btn_replay");
  board.game.Tap("btn_play");
  board.player.WaitForFirstMove();
  EXPECT_EQ(board.Picture(), start);
  // The start took the count to 4 and the loss gave nothing back, so the replay takes it to 3.
  EXPECT_EQ(Owned("@stock/lives"), 3u);
  EXPECT_EQ(G::engine->m3->GetCurrentResult().times_played_before_win, 1u);
}

TEST(Session, TheClockStartsAfterItsWarningAndRunsOut) {
  Board board(OneMoveLevel("limitation: Time\n    limit: 5\n    goals: {Red: 20}"));
  EXPECT_GT(board.session().limitation->LeftTime(), 4);
  board.game.Until("NoMovesLeftWindow");
  EXPECT_EQ(board.game.Text("band/title"), "Time is up");
  board.game.Tap("btn_continue");
  board.game.Wait(1);
  // A second has run since the purchase, so the clock went on from about 15.
  EXPECT_NEAR(board.session().limitation->LeftTime(), 14, 0.2f);
}

// The bombs that the seconds left of a time level's win turn into, counted as they come onto the board, in a game of
// its own process. Once the first has come, the top half of the board breaks, as a blast would, and no new pieces fall
// in: the pieces that were to take the next bombs are gone, and the bombs go to others.
std::string BonusBombsOfAWin() {
  // Seed and starting state are fixed, so that the runs can be compared down to the hundredth of a
  // second.
  test::Journey journey({.seed = 7, .prepared = true, .levels_won = 0});
  journey.Play([&](drive::Driver& game) {
    drive::AutoPlayer player(game);
    const auto configs = test::MakeConfigs(R"(
ConfMatchThreeLevelInfo level:
    limitation: Time
    limit: 13
    goals: {Red: 3}
    board: |
      g! y! b! o! g! y!
      b  o  g  y  b  o
      g  r  b  o  g  y
      r  y  r  g  b  o
      o  b  g  y  o  b
      y  g  o  b  y  g
)");
    player.StartLevel(New<LevelProfile>(*configs->Get<ConfMatchThreeLevelInfo>("@level")));
    player.WaitForTurn();
    std::vector<Ref<Chip>> bombs;
    // Brings the red of (1, 3) down between those of (0, 2) and (2, 2), which meets the goal of 3
    // at once.
    player.Swap({1, 2}, {1, 3});
    // The condition does the counting as a side effect each time it is polled, until the window
    // appears. The list of chips already seen keeps one from being counted again on a later poll.
    game.Until(
        [&] {
          for (const Ref<Slot>& slot : SessionAssistant::main->field->GetAliveSlots()) {
            const Ref<Chip> chip = slot->chip();
            if (!chip || !chip->chipType.starts_with("Bomb1") || Contains(bombs, chip)) continue;
            bombs.push_back(chip);
            // Only the first bomb sets off the break; later ones are just counted.
            if (bombs.size() > 1) continue;
            for (const Ref<Slot>& above : SessionAssistant::main->field->GetAliveSlots()) {
              if (above->coord.y >= 3 && ChipExtensions::IsSimple(above->chip())) SlotExtensions::Hit(above, "");
            }
          }
          return static_cast<bool>(game.Find("VictoryWindow"));
        },
        "the victory");
    const float left = SessionAssistant::main->m3_token->result.left_time;
    journey.Remember("bombs", ::fmt::format("{} bombs for {:.2f} s left", bombs.size(), left));
    // A part of two seconds earns a bomb too: 11.3 s left give 5.65, rounded up to 6.
    EXPECT_EQ(std::ssize(bombs), CeilToInt(left / 2)) << "A bomb for each two seconds left";
  });
  return journey.Recall("bombs");
}

TEST(Session, ATimeLevelsWinGivesABombForEachTwoSecondsLeftEveryRun) {
  const std::string first = BonusBombsOfAWin();
  for (int run = 2; run <= 10 && !HasFailure(); ++run) EXPECT_EQ(BonusBombsOfAWin(), first) << "run " << run;
}

TEST(Session, ABoardThatNoShuffleCanMendLosesTheLevel) {
  Board board(R"(
    goals: {Red: 20}
    board: |
      y! r! b!
      r  g  r
  )");
  // The three reds go, and a yellow, a green and a blue are left. No order of these makes a match.
  board.Swap({1, 1}, {1, 0});
  board.game.Until("LossWindow");
}

TEST(Session, AFullBoardComesOutOfEveryShuffleWithAMoveAndNoMatch) {
  drive::Driver game({.prepared = true, .levels_won = 0});
  drive::AutoPlayer player(game);
  player.StartLevel(2);
  for (int round = 0; round < 12; ++round) {
    ASSERT_TRUE(player.WaitForTurn());
    SessionAssistant& session = Board::session();
    // A match made by the shuffle itself would raise this count before the next turn.
    const int matches = session.matchCount;
    session.StartRoutine(session.Shuffle());
    ASSERT_TRUE(player.WaitForTurn()) << "lost in round " << round;
    EXPECT_TRUE(session.HasAnyMove());
    EXPECT_EQ(session.matchCount, matches);
  }
}

TEST(Session, AnIdlePlayerIsShownTheBestMove) {
  Board board(OneMoveLevel("goals: {Red: 20}"));
  // The chips that flash are reds of the coming match, here (1, 1) and (0, 0). The yellow at (1,
  // 0), which only makes room, stays still.
  board.game.Until([] { return Board::chip(1, 1)->IsPlaying("Flashing"); }, "a hint");
  EXPECT_TRUE(Board::chip(0, 0)->IsPlaying("Flashing"));
  EXPECT_FALSE(Board::chip(1, 0)->IsPlaying("Flashing"));
}

TEST(Session, ALossIsReportedWithHowFarEachGoalGot) {
  Board board(OneMoveLevel("limit: 1\n    goals: {Red: 12}"));
  board.player.PlayToEnd();
  // The one match takes 3 of 12 reds: 9 are left and 25 percent is done, but no goal is complete.
  for (const char* event : {"game.m3_main.level_1.start", "game.m3.level_1.lose.Color_Red_Left_009",
                            "game.m3.level_1.lose.Color_Red_CompletionPercentage_25", "lose.GoalsCompletion_0"}) {
    EXPECT_THAT(Service<desktop::LocalRecord>().ReadLines(), testing::Contains(testing::HasSubstr(event)));
  }
}

TEST(Session, APauseLeftByTheLastLevelIsDroppedAndItsLateReleaseIsHarmless) {
  // The pause is static state, so it is set before the level exists and the start has to clear it.
  // OnPause(false) then releases a pause that is no longer held.
  SlotGravity::Pause();
  Board board(OneMoveLevel("goals: {Red: 3}"));
  board.session().OnPause(false);
  EXPECT_EQ(board.player.Play(), Outcome::Won);
}

TEST(Session, APageSavesTheLocalProfileOnlyWhileItsLevelHasOne) {
  Board board(OneMoveLevel("goals: {Red: 3}"));
  const Ref<ProfileAssistant> assistant = ProfileAssistant::main;
  // Renames the profile if there is one, fires the page event and returns the name found on the
  // device. In the later calls, a name that is still "live" shows that nothing was written.
  const auto saved_after_page = [&](const char* name) {
    if (assistant->local_profile) assistant->local_profile->name = name;
    UIAssistant::onShowPage.Fire("Field");
    return UserProfileUtils::ReadProfileFromDevice()->name;
  };
  EXPECT_EQ(saved_after_page("live"), "live");
  const Ref<UserProfile> profile = std::exchange(assistant->local_profile, nullptr);
  EXPECT_EQ(saved_after_page("unread"), "live");
  // The destroyed component gets its profile back, so only its being dead can keep it from saving
  // when the event fires.
  assistant->DestroyComponentNow();
  assistant->local_profile = profile;
  EXPECT_EQ(saved_after_page("dead"), "live");
}

// A moment to quit at: the level to build, and the steps that bring it there and return while the
// work is still under way.
struct Interruption {
  const char* name;
  const char* level;
  void (*begin)(Board&);
};

class Quitting : public testing::TestWithParam<Interruption> {};

TEST_P(Quitting, LeavesTheNextLevelPlayable) {
  Board board(GetParam().level);
  GetParam().begin(board);
  // Without this check, a board that had already come to rest would pass with nothing interrupted.
  ASSERT_TRUE(board.session().HasUnfinishedAutoBusinesses() || SlotGravity::pause > 0);
  board.session().Quit();
  board.game.Until(Game::IsHome, "home");
  EXPECT_FALSE(G::windows->IsWindowVisible<LossWindow>());

  board.Start(OneMoveLevel("goals: {Red: 3}"));
  EXPECT_EQ(board.player.PlayToEnd(), Outcome::Won);
}

// No cell has a "!", so new chips can follow a match, and a goal of 99 is far more than one swap
// brings, so the level is not won before the quit.
constexpr char kBusyLevel[] = R"(
    colors: [Red, Green, Yellow, Blue]
    goals: {Red: 99}
    board: |
      . . .  . .
      . . *3 . .
      g r b  y g
      r y r  g b
)";

constexpr char kGeneratorLevel[] = R"(
    colors: [Red, Green, Yellow, Blue, Orange]
    goals: {Orange: 99}
    board: |
      . .  . .
      . .  . .
      b Go y g
      g r  b y
)";

INSTANTIATE_TEST_SUITE_P(
    InTheMiddleOf, Quitting,
    testing::Values(Interruption{"ACascade", kBusyLevel,
                                 [](Board& board) {
                                   board.player.Swap({1, 1}, {1, 0});
                                   board.game.Until([] { return Board::chip(1, 2) && Board::chip(1, 2)->is_moving; });
                                 }},
                    Interruption{"ABlast", kBusyLevel, [](Board& board) { board.player.DoubleTap({2, 2}); }},
                    Interruption{"AFlight", kBusyLevel,
                                 [](Board& board) {
                                   board.player.Swap({1, 1}, {1, 0});
                                   board.game.Until([] { return Board::session().chip_handler->HasFlyingChips(); });
                                 }},
                    Interruption{"AGeneratorsTurn", kGeneratorLevel,
                                 [](Board& board) {
                                   // The block is hit directly, with no match needed; the gravity
                                   // pause then tells that its turn has begun.
                                   for (int hit = 0; hit < 3; ++hit) Board::slot(1, 1)->block()->BlockCrush(true);
                                   board.game.Until([] { return SlotGravity::pause > 0; });
                                 }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mochi
