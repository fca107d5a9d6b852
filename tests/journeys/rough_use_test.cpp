// Rough use: a player who taps, drags and presses keys at random, from a new game and from several stages of a saved
// one, must always find a way back to the room; and levels with trips home between them must leave behind nothing.
//
// The short forms run in every check: one seed for a game-minute from each start, and five levels. The long ones take
// their size from the environment, for instance
//   MOCHI_MONKEY_FIRST_SEED=1 MOCHI_MONKEY_SEEDS=6 MOCHI_MONKEY_MINUTES=30 \
//     build/sanitize/bin/test_journeys --gtest_filter='From/RoughUse.*'
//   MOCHI_LEVEL_ROUNDS=100 build/sanitize/bin/test_journeys --gtest_filter='RoughUseMemory.*'
#include <gmock/gmock.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/stocks/stock_util.h"
#include "config/contests.h"
#include "config/game_enums.h"
#include "drive/auto_player.h"
#include "drive/census.h"
#include "drive/commands.h"
#include "drive/monkey.h"
#include "drive/prepared_game.h"
#include "engine/scene/time.h"
#include "engine/services/application.h"
#include "engine/ui/rect_transform.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "home/screen/current_pet.h"
#include "journeys/tutorial_moves.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/session/session_assistant.h"
#include "pet/model/pet.h"
#include "pet/model/satiety.h"
#include "quests/contests/contest_manager.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using drive::AutoPlayer;
using drive::Driver;

float FromEnvironment(const char* name, float fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtof(text, nullptr) : fallback;
}

// What random play rightly logs as errors: a pretend purchase or video that the player cancelled or let fail.
bool IsExpected(const std::string& error) {
  constexpr std::string_view kExpected[] = {"Failed to purchase", "Failed to show reward video"};
  return std::ranges::any_of(kExpected, [&](std::string_view text) { return error.find(text) != error.npos; });
}

// A stretch of play between two checks that the room can be reached.
constexpr float kStretchSeconds = 60;

struct StartPoint {
  const char* name;
  desktop::Options options;
  void (*reach)(Driver&);
};

void Nothing(Driver&) {}
void Home(Driver& game) { drive::WaitForHome(game); }

void SecondHome(Driver& game) {
  drive::WaitForHome(game);
  std::istringstream command("room @home/02_home/01_room");
  drive::RunCommands(game, command);
}

void InALevel(Driver& game) { AutoPlayer(game).StartLevel(9); }

void DesignMode(Driver& game) {
  drive::WaitForHome(game);
  game.Tap("ButtonDecor");
  game.Tap("Floor");
  game.Tap("item_pouf");
  game.Until("placement_panels");
}

const StartPoint kStartPoints[] = {
    {"NewGame", {}, Nothing},
    {"Prepared", {.prepared = true}, Home},
    {"MidStory", {.prepared = true, .levels_won = 5}, Home},
    {"SecondHome", {.prepared = true, .levels_won = 20}, SecondHome},
    {"InALevel", {.prepared = true, .levels_won = 8}, InALevel},
    {"FleaContest", {.prepared = true, .levels_won = 17}, Nothing},
    {"DesignMode", {.prepared = true}, DesignMode},
};

class RoughUse : public testing::TestWithParam<StartPoint> {};

// Each run of the game ends in the room, or at Escape, after which the next one starts from what was saved.
TEST_P(RoughUse, RandomPlayAlwaysFindsTheWayBackToTheRoom) {
  const int first_seed = ToInt(FromEnvironment("MOCHI_MONKEY_FIRST_SEED", 1));
  const int seeds = ToInt(FromEnvironment("MOCHI_MONKEY_SEEDS", 1));
  const float seconds = FromEnvironment("MOCHI_MONKEY_MINUTES", 1) * 60.0f;
  for (int seed = first_seed; seed < first_seed + seeds && !HasFailure(); ++seed) {
    desktop::Options options = GetParam().options;
    options.seed = seed;
    test::Journey journey(options);
    journey.Remember("played", "0");
    for (int run = 0; std::stof(journey.Recall("played")) < seconds && !HasFailure(); ++run) {
      journey.Play([&](Driver& game) {
        test::LogCapture log;
        if (run == 0) GetParam().reach(game);
        drive::Monkey monkey(game, seed * 1000 + run);
        monkey.may_quit = true;
        float played = std::stof(journey.Recall("played"));
        while (played < seconds && !engine::Application::quit_requested()) {
          const int64_t before = engine::Time::frame_count();
          monkey.Play(std::min(kStretchSeconds, seconds - played));
          played += (engine::Time::frame_count() - before) / 60.0f;
          if (!engine::Application::quit_requested()) drive::ReturnToRoom(game);
        }
        journey.Remember("played", std::to_string(played));
        std::erase_if(log.errors, IsExpected);
        EXPECT_THAT(log.errors, testing::IsEmpty()) << "seed " << seed << ", run " << run;
        std::fprintf(stderr, "%s seed %d run %d: %d actions, %.0f game seconds in all\n", GetParam().name, seed, run,
                     monkey.actions(), played);
      });
    }
  }
}

INSTANTIATE_TEST_SUITE_P(From, RoughUse, testing::ValuesIn(kStartPoints),
                         [](const testing::TestParamInfo<StartPoint>& info) { return info.param.name; });

// Wins and losses in turn, each followed by the way home.
void PlayRound(Driver& game, int round) {
  AutoPlayer player(game);
  player.StartLevel(1 + round % 30);
  if (round % 2 == 1) {
    player.WaitForTurn();
    SessionAssistant::main->limitation->AddMoves(1 - SessionAssistant::main->limitation->LeftMoves());
  }
  player.PlayToEnd();
  drive::ReturnToRoom(game);
  game.Wait(2);
}

bool FleaContestRuns() { return G::engine->contest_manager->HasActiveContest(EnumContestType::FLEA); }

TEST(RoughUseMemory, LevelsAndTripsHomeLeaveTheCountsAsTheyWere) {
  const int rounds = ToInt(FromEnvironment("MOCHI_LEVEL_ROUNDS", 5));
  Driver game({.prepared = true, .levels_won = 30});
  drive::WaitForHome(game);
  // The story runs to its end first, or its rooms and decor would come and go between the samples.
  StockUtil::SetStock("@stock/paws", 1000);
  AutoPlayer(game).WaitForGame();
  drive::ReturnToRoom(game);
  // The tutorial's one arrow is made when something first points with it and then kept; the tips of some levels do.
  G::windows->GetArrowManager()->SetArrow(game.Get("ButtonDecor")->GetComponent<RectTransform>(), {}, 0);
  G::windows->GetArrowManager()->HideArrow();
  // The flea contest ends in its own time and takes its pieces with it, so each of its states has its own baseline,
  // taken after the first of each kind of round has filled the caches.
  std::map<bool, drive::Census> settled;
  for (int round = 0; round < rounds; ++round) {
    const bool contest = FleaContestRuns();
    PlayRound(game, round);
    if (contest != FleaContestRuns()) PlayRound(game, ++round);
    const drive::Census now = drive::Census::Take();
    if (round % 5 == 4 || round == rounds - 1) {
      std::fprintf(stderr, "after %d levels: %s\n", round + 1, now.ToString().c_str());
    }
    const auto [baseline, first] = settled.try_emplace(FleaContestRuns(), now);
    if (first || round < 2) {
      baseline->second = now;
      continue;
    }
    EXPECT_TRUE(now.SameCounts(baseline->second))
        << "after " << round + 1 << " levels: " << now.ToString() << "; before: " << baseline->second.ToString() << "; "
        << now.DifferenceFrom(baseline->second);
  }
}

// Found by random play: the level can go while its settings are open, and they close after it.
TEST(RoughUseFaults, SettingsThatCloseAfterTheirLevelHasGoneLogNothing) {
  Driver game({.prepared = true});
  test::LogCapture log;
  AutoPlayer(game).StartLevel(3);
  game.Tap("SideBar/Settings");
  game.Until("Quit");
  G::game->StartToGoHome(EnumSwitchScreenType::LOGO);
  drive::ReturnToRoom(game);
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

// The tutorial as far as its first level, whose start window the player opens before reading Granny's words about it.
// Gives those words.
Ref<TutorialGrannyHint> OpenTheFirstLevelQuickly(Driver& game) {
  using tutorial_play::Step;
  tutorial_play::Adopt(game);
  for (const Step step : {Step::SET_NAME, Step::FIRST_DAILY}) tutorial_play::PlayStep(game, step);
  tutorial_play::WaitForStep(game, Step::FIRST_M3);
  // A tap anywhere reads her words once they have settled, so the player is quick.
  game.Until([] { return bool(tutorial_play::UnreadHint()); }, "Granny's words");
  const Ref<TutorialGrannyHint> hint = tutorial_play::UnreadHint();
  game.Tap(InRoomHUD::GetHUD()->GetPlayButton()->object());
  return hint;
}

// Found by random play: Granny's words about the first level are put away unread when the player goes to it, and
// stay hidden in their place; the way back plays the level out, and has nothing of hers to tap.
TEST(RoughUseFaults, WordsPutAwayUnreadLeaveTheWayBackFromTheFirstLevel) {
  Driver game({});
  const Ref<TutorialGrannyHint> hint = OpenTheFirstLevelQuickly(game);
  game.Tap(game.Until("content/btn_play"));
  game.Until([] { return Game::IsM3Screen(); }, "the level");
  ASSERT_TRUE(hint && !hint->is_timeout && hint->IsHidden()) << "the words were read or are still shown";
  drive::ReturnToRoom(game, 120);
  EXPECT_GE(G::engine->m3->CurrentMainLevel(), 1u);
}

// Found by random play: the first level's start window, which Granny holds open, while her arrow still points at the
// room's play button behind it. The player plays the level.
TEST(RoughUseFaults, TheWayBackPlaysTheLevelWhoseStartWindowGrannyHolds) {
  Driver game({});
  OpenTheFirstLevelQuickly(game);
  game.Until("StartGameWindow");
  game.Wait(1);
  drive::ReturnToRoom(game, 120);
  EXPECT_GE(G::engine->m3->CurrentMainLevel(), 1u);
}

// A cat that is not hungry when Granny asks the player to feed it: the food list that she points at must still open.
TEST(RoughUseFaults, ACatThatHasEatenAlreadyIsStillFedWhenTheTutorialAsks) {
  using tutorial_play::Step;
  Driver game({});
  tutorial_play::Adopt(game);
  CurrentPet()->satiety->Add(CurrentPet()->satiety->GetMaxFoodSatiety());
  for (const Step step : {Step::SET_NAME, Step::FIRST_DAILY}) tutorial_play::PlayStep(game, step);
  drive::ReturnToRoom(game);
}

}  // namespace
}  // namespace mochi
