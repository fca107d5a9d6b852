// The flea contest, by real taps: it starts after the first part of the story, puts fleas on the board and on the
// lives' heart, counts a won level's fleas, and gives the lives back when it ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/stocks/stock_util.h"
#include "config/store/extensible_configs.h"
#include "core/time_service.h"
#include "drive/auto_player.h"
#include "drive/prepared_game.h"
#include "engine/animation/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/text/label.h"
#include "home/hud/in_room_hud.h"
#include "home/screen/home_screen_modifiers.h"
#include "m3/core/field/field.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/contest/flea_m3_modifier.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/flea_contest_windows.h"
#include "m3/flow/windows/result_windows.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip.h"
#include "quests/contests/contest_manager.h"
#include "quests/contests/flea_contest.h"
#include "quests/contests/flea_view.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/test_configs.h"
#include "ui/screens/screen_manager.h"
#include "ui/text/time_util.h"
#include "ui/widgets/lives_view.h"
#include "ui/window_layer.h"
#include "ui/windows/splash_notices.h"

namespace mochi {
namespace {

using drive::AutoPlayer;
using drive::Driver;

FleaContest& Fleas() {
  return static_cast<FleaContest&>(
      *G::engine->contest_manager->GetContestWithId(Engine::conf().GetIdBy("@contests/flea_contest")));
}
Lives& lives() { return *G::engine->m3->lives; }

size_t HeartFleas() { return InRoomHUD::GetHUD()->GetLivesView()->GetComponentsInChildren<FleaView>().size(); }
size_t FleasOnTheCat() {
  return std::ranges::count_if(engine::Scene::FindComponents<engine::ParticleSystem>(), [](const auto& fleas) {
    return fleas->object()->parent()->name() == "Flea_VFX (copy)";
  });
}

void CloseTheAnnouncement(Driver& game) {
  game.Tap("FleaContestStartWindow/panel/btn_close");
  game.Gone("FleaContestStartWindow");
}

// Nothing of a window stays behind it: no dimmer, no hiding copy, nothing that takes the taps.
void ExpectNoWindowLeft(Driver& game) {
  game.Until([] { return !G::windows->HasAnyVisible() && G::windows->ThereIsNoHidingWindows(); }, "the windows to go");
  game.Tap(InRoomHUD::GetHUD()->GetLivesView()->GetComponentInChildren<FleaView>()->object()->Find("flea"));
}

TEST(FleaContest, WaitsForTheSeventeenthLevel) {
  Driver game({.prepared = true, .levels_won = 15});
  drive::WaitForHome(game);
  game.Wait(1);
  EXPECT_EQ(Fleas().status(), EnumContestStatus::WAITING);
  EXPECT_EQ(lives().GetMaxLives(), 5u);
}

// Past the last level no level is left to win it, so it does not start.
TEST(FleaContest, WaitsOnceNoLevelIsLeft) {
  Driver game({.prepared = true, .levels_won = 30});
  drive::WaitForHome(game);
  game.Wait(1);
  ASSERT_TRUE(G::engine->m3->IsNoMoreLevels());
  EXPECT_EQ(Fleas().status(), EnumContestStatus::WAITING);
  EXPECT_FALSE(G::windows->IsWindowVisible<FleaContestStartWindow>());
  EXPECT_EQ(lives().GetMaxLives(), 5u);
}

// The announcement pops in where the player sees it, after the curtain of the game's start has lifted.
TEST(FleaContest, TheAnnouncementOpensOnceTheCurtainHasLifted) {
  Driver game({.prepared = true, .levels_won = 17});
  game.Until("FleaContestStartWindow");
  EXPECT_FALSE(G::engine->screen_manager->have_switch_screen());
}

// A length in words, such as "2 дня", is one thing to read: a narrow line never tears its number from its unit.
TEST(FleaContest, TheAnnouncementKeepsTheContestsLengthOnOneLine) {
  Driver game({.language = "ru", .prepared = true, .levels_won = 20});
  const Ref<Label> text = game.Until("FleaContestStartWindow/panel/content/tf_description")->GetComponent<Label>();
  const std::string length = TimeUtil::ToFormattedString(TimeUtil::FormatTimeToParts(2 * TimeUtil::day, false));
  const size_t at = text->text().find(length);
  ASSERT_NE(at, std::string::npos) << text->text();
  EXPECT_EQ(text->PointOf(at).y, text->PointOf(at + length.size() - 1).y) << text->text();
}

TEST(FleaContest, AWonLevelCountsItsFleasAndTheEndGivesTheLivesBack) {
  // The board is dealt from the game's one random stream, so what plays before it changes it: this seed deals one
  // that the auto player wins.
  test::Journey journey({.seed = 2, .prepared = true, .levels_won = 17});
  journey.Play([&](Driver& game) {
    game.Until("FleaContestStartWindow");
    EXPECT_EQ(Fleas().status(), EnumContestStatus::ACTIVE);
    EXPECT_EQ(lives().GetMaxLives(), 4u);
    EXPECT_EQ(lives().GetAmount(), 4u);
    EXPECT_TRUE(InRoomHUD::GetHUD()->GetLivesView()->object()->GetComponentInChildren<FleaView>());

    game.Tap("FleaContestStartWindow/panel/content/btn_play");
    game.Tap("StartGameWindow/panel/content/btn_play");
    AutoPlayer player(game);
    player.WaitForFirstMove();
    const int fleas_on_board = static_cast<int>(
        std::ranges::count_if(SessionAssistant::main->field->GetAliveSlots(),
                              [](const Ref<Slot>& slot) { return slot->chip() && slot->chip()->is_contest_chip; }));
    EXPECT_GE(fleas_on_board, 3);
    EXPECT_LT(fleas_on_board, 6);

    ASSERT_EQ(player.Play(), AutoPlayer::Outcome::Won);
    // Before the victory window.
    game.Until("FleaCollectAfterM3Window");
    EXPECT_FALSE(G::windows->IsWindowVisible<VictoryWindow>());
    const uint32_t collected = Fleas().collected_fleas();
    // The missing ones count down once the window has popped in.
    EXPECT_EQ(game.Text("FleaCollectAfterM3Window/view/left/tf_count"), "30");
    game.Wait(1 + 0.1f * static_cast<float>(collected));
    EXPECT_EQ(game.Text("FleaCollectAfterM3Window/view/collected/tf_count"), std::to_string(collected));
    EXPECT_EQ(game.Text("FleaCollectAfterM3Window/view/left/tf_count"), std::to_string(30 - collected));
    game.Tap(engine::Vec2(100, 700));
    game.Until("VictoryWindow");
    game.Tap(engine::Vec2(100, 700));
    drive::WaitForHome(game);
    journey.Remember("collected", std::to_string(collected));
  });
  // Kept over a restart, and the time running out fails it at home and refills the lives.
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(std::to_string(Fleas().collected_fleas()), journey.Recall("collected"));
    EXPECT_EQ(Fleas().status(), EnumContestStatus::ACTIVE);
    EXPECT_FALSE(G::windows->IsWindowVisible<FleaContestStartWindow>());
    StockUtil::SetStock("@stock/lives", 1);
    game.Skip(2 * 24 * 3600);
    game.Until("FleaContestFailWindow");
    EXPECT_EQ(Fleas().status(), EnumContestStatus::WAITING);
    EXPECT_EQ(Fleas().collected_fleas(), 0u);
    EXPECT_EQ(lives().GetMaxLives(), 5u);
    EXPECT_EQ(lives().GetAmount(), 5u);
    game.Tap("FleaContestFailWindow/panel/content/close_btn");
    game.Gone("FleaContestFailWindow");
    EXPECT_FALSE(InRoomHUD::GetHUD()->GetLivesView()->object()->GetComponentInChildren<FleaView>());
  });
}

TEST(FleaContest, ReachingTheGoalPaysAtHomeThenGivesTheLivesBack) {
  Driver game({.prepared = true, .levels_won = 17});
  game.Until("FleaContestStartWindow");
  CloseTheAnnouncement(game);
  const uint32_t money = StockUtil::GetAmount("@stock/money");
  DataContest row = Fleas().Save();
  row.current_progress = Fleas().fleas_goal();
  Fleas().Load(row, G::engine->stocks);

  game.Until("FleaContestOverWindow");
  EXPECT_EQ(game.Text("FleaContestOverWindow/view/counter/tf_flea_counter"), "30");
  EXPECT_EQ(StockUtil::GetAmount("@stock/money"), money + 300);
  EXPECT_EQ(Fleas().status(), EnumContestStatus::WAITING);
  EXPECT_EQ(lives().GetMaxLives(), 5u);
  EXPECT_EQ(lives().GetAmount(), 5u);
  EXPECT_EQ(HeartFleas(), 0u);
  EXPECT_EQ(FleasOnTheCat(), 0u);
  // Still popping in.
  game.Tap(engine::Vec2(100, 700));
  game.Until("QuestRewardWindow");
  EXPECT_FALSE(G::windows->IsWindowVisible<FleaContestOverWindow>());
}

// What the contest owes is counted before its windows show: a quit while one shows loses the window, not the fleas of
// the level or the contest's reward, and the reward is not paid twice.
TEST(FleaContest, AQuitWhileAWindowShowsKeepsTheLevelsFleas) {
  test::Journey journey({.seed = 2, .prepared = true, .levels_won = 17});
  journey.Play([&](Driver& game) {
    game.Tap("FleaContestStartWindow/panel/content/btn_play");
    game.Tap("StartGameWindow/panel/content/btn_play");
    AutoPlayer player(game);
    player.WaitForFirstMove();
    ASSERT_EQ(player.Play(), AutoPlayer::Outcome::Won);
    game.Until("FleaCollectAfterM3Window");
    ASSERT_GT(Fleas().collected_fleas(), 0u);
    journey.Remember("collected", std::to_string(Fleas().collected_fleas()));
  });
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(std::to_string(Fleas().collected_fleas()), journey.Recall("collected"));
    EXPECT_EQ(G::engine->m3->CurrentMainLevel(), 18u);
  });
}

TEST(FleaContest, AQuitWhileTheEndShowsKeepsTheRewardAndPaysItOnce) {
  test::Journey journey({.prepared = true, .levels_won = 17});
  journey.Play([&](Driver& game) {
    game.Until("FleaContestStartWindow");
    CloseTheAnnouncement(game);
    journey.Remember("money", std::to_string(StockUtil::GetAmount("@stock/money")));
    DataContest row = Fleas().Save();
    row.current_progress = Fleas().fleas_goal();
    Fleas().Load(row, G::engine->stocks);
    game.Until("FleaContestOverWindow");
  });
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    game.Wait(2);
    EXPECT_EQ(std::to_string(StockUtil::GetAmount("@stock/money") - 300), journey.Recall("money"));
    EXPECT_EQ(Fleas().status(), EnumContestStatus::WAITING);
    EXPECT_EQ(Fleas().collected_fleas(), 0u);
    EXPECT_FALSE(G::windows->IsWindowVisible<FleaContestOverWindow>());
    EXPECT_EQ(lives().GetMaxLives(), 5u);
  });
}

// Each is closed as soon as it is there, while it pops in, and the result's counters while they run.
TEST(FleaContest, EachWindowClosesInMidAnimationAndLeavesNothing) {
  Driver game({.prepared = true, .levels_won = 17});
  const test::LogCapture log;
  game.Until("FleaContestStartWindow");
  CloseTheAnnouncement(game);
  ExpectNoWindowLeft(game);

  const std::pair<std::function<void()>, std::string> windows[] = {
      {[] { G::windows->ShowWindow<FleaContestStartWindow>(30u, std::string("2 days")); },
       "FleaContestStartWindow/panel/btn_close"},
      {[] { G::windows->ShowWindow<FleaContestFailWindow>(); }, "FleaContestFailWindow/panel/content/close_btn"},
      {[] { G::windows->ShowWindow<FleaContestOverWindow>(30u); }, ""},
      {[] { G::windows->ShowWindow<FleaCollectAfterM3Window>(5u, 30u); }, ""},
  };
  for (const auto& [show, close] : windows) {
    SCOPED_TRACE(close);
    show();
    game.Step(3);
    close.empty() ? game.Tap(engine::Vec2(100, 700)) : game.Tap(close);
    ExpectNoWindowLeft(game);
  }
  G::windows->ShowWindow<FleaCollectAfterM3Window>(5u, 30u);
  game.Wait(0.7f);
  EXPECT_NE(game.Text("FleaCollectAfterM3Window/view/left/tf_count"), "25");
  game.Tap(engine::Vec2(100, 700));
  ExpectNoWindowLeft(game);
  game.Wait(1);
  EXPECT_THAT(log.exceptions, testing::IsEmpty());
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST(FleaContest, FleasInFlightWhenTheLevelIsLeftGoWithItAndCountForNothing) {
  Driver game({.prepared = true, .levels_won = 17});
  const test::LogCapture log;
  game.Tap("FleaContestStartWindow/panel/content/btn_play");
  game.Tap("StartGameWindow/panel/content/btn_play");
  AutoPlayer player(game);
  player.WaitForFirstMove();
  const auto flying = [] {
    const auto on_chips =
        std::ranges::count_if(SessionAssistant::main->field->GetAliveSlots(), [](const Ref<Slot>& slot) {
          return slot->chip() && slot->chip()->is_contest_chip && !slot->chip()->destroying;
        });
    return std::ssize(engine::Scene::FindComponents<ChipFlea>()) > on_chips;
  };
  for (int move = 0; move < 30 && !flying(); ++move) {
    ASSERT_TRUE(player.WaitForTurn());
    player.MakeBestMove();
    for (int frame = 0; frame < 30 && !flying(); ++frame) game.Step();
  }
  ASSERT_TRUE(flying());

  game.Tap("SideBar/Settings");
  game.Tap("Quit");
  drive::WaitForHome(game);
  EXPECT_TRUE(engine::Scene::FindComponents<ChipFlea>().empty());
  EXPECT_EQ(Fleas().collected_fleas(), 0u);
  EXPECT_THAT(log.exceptions, testing::IsEmpty());
}

// The tip keeps the text and the timer of its first tap, and the time left never goes below none.
TEST(FleaContest, TheHeartFleasTipShowsTheFleasLeftAndStopsItsTimeAtNone) {
  Driver game({.prepared = true, .levels_won = 17});
  game.Until("FleaContestStartWindow");
  CloseTheAnnouncement(game);
  const Ref<FleaView> view = InRoomHUD::GetHUD()->GetLivesView()->GetComponentInChildren<FleaView>();
  view->Setup(5, G::engine->time->stamp() + 1, true);
  game.Tap(view->object()->Find("flea"));
  EXPECT_EQ(game.Text("heart_flea (copy)/hint/tf_fleas"), "fleas left 5");
  game.Wait(1);
  view->Setup(7, G::engine->time->stamp(), true);
  game.Tap(view->object()->Find("flea"));
  EXPECT_EQ(game.Text("heart_flea (copy)/hint/tf_fleas"), "fleas left 5");
  game.Wait(0.5f);
  std::string time = game.Text("heart_flea (copy)/hint/tf_timer");
  std::erase_if(time, [](char c) { return c < '0' || c > '9'; });
  EXPECT_EQ(time.find_first_not_of('0'), std::string::npos) << time;
  EXPECT_FALSE(time.empty());
  game.Wait(0.6f);
  EXPECT_FALSE(view->IsHintShown());

  // Without a time limit there is no time to show.
  view->Setup(7, 0, false);
  game.Tap(view->object()->Find("flea"));
  EXPECT_EQ(game.Text("heart_flea (copy)/hint/tf_fleas"), "fleas left 7");
  EXPECT_FALSE(view->object()->Find("hint/tf_timer")->active_self());
}

// A world's contest may start far in the future, as it does for a clock set back: the whole contest is then left, not a
// few seconds after 1970, nor more than the contest lasts.
TEST(FleaContest, TheHeartFleasTimeOfAContestThatStartsFarAheadIsItsWholeLength) {
  Driver game({.prepared = true, .levels_won = 17});
  game.Until("FleaContestStartWindow");
  CloseTheAnnouncement(game);
  const auto modifier = New<FleaHomeScreenModifier>(Ref<IContest>(&Fleas()), 10, 10, /*is_start_window_showed=*/true,
                                                    3600, UINT32_MAX - 10);
  modifier->SetUI(InRoomHUD::GetHUD());
  modifier->Activate();
  game.Wait(0.1f);
  EXPECT_EQ(modifier->heart_flea()->GetComponent<FleaView>()->SecondsLeft(), 3600u);
  modifier->Deactivate();
}

// Each report that the contest runs adds its fleas to the heart and to the cat; each end takes away one of each.
TEST(FleaContest, TheHomeAndTheCatFollowTheContestsReports) {
  Driver game({.prepared = true, .levels_won = 17});
  game.Until("FleaContestStartWindow");
  CloseTheAnnouncement(game);
  EXPECT_EQ(HeartFleas(), 1u);
  EXPECT_EQ(FleasOnTheCat(), 1u);
  const Ref<IContest> contest = &Fleas();
  G::engine->contest_manager->on_status_change.Fire(contest);
  EXPECT_EQ(HeartFleas(), 2u);
  EXPECT_EQ(FleasOnTheCat(), 2u);
  // Shown once a contest: the second modifier finds it shown.
  game.Wait(1);
  EXPECT_FALSE(G::windows->IsWindowVisible<FleaContestStartWindow>());

  DataContest row = Fleas().Save();
  row.status = EnumContestStatus::FINISHED;
  Fleas().Load(row, G::engine->stocks);
  G::engine->contest_manager->on_status_change.Fire(contest);
  EXPECT_EQ(HeartFleas(), 1u);
  EXPECT_EQ(FleasOnTheCat(), 1u);
  G::engine->contest_manager->on_status_change.Fire(contest);
  G::engine->contest_manager->on_status_change.Fire(contest);
  EXPECT_EQ(HeartFleas(), 0u);
  EXPECT_EQ(FleasOnTheCat(), 0u);
}

struct SetClock : ITimeService {
  std::tm Now() const override { return {}; }
  uint32_t stamp() const override { return now; }

  uint32_t now = 0;
};

// A contest's conditions are made with it, while the manager makes the table's contests in their order: a contest can
// wait for one before it, and one that names a later contest stops the load.
TEST(ContestTable, AContestWaitsOnlyForOneBeforeIt) {
  Driver game({.prepared = true});
  drive::WaitForHome(game);
  const Ref<IContestManager> game_manager = G::engine->contest_manager;
  const Ref<SetClock> clock = New<SetClock>();
  const auto configs = [](std::string_view table) {
    return test::MakeConfigs(std::string(R"(
ConfFleaContest first: {type: FLEA, fleas_goal: 10}
ConfFleaContest second: {type: FLEA, fleas_goal: 10,
  conditions: {type: WAIT_ANOTHER_CONTEST, another_contest_id: first, value: 50}}
ConfContestTable contests/contests_table: {table: [)") +
                             std::string(table) + "]}");
  };
  // The conditions find the contests through the game's manager, which this one stands in for while it loads.
  const auto load = [&](const Ref<ExtensibleConfigs>& table, const std::vector<DataContest>& rows) {
    const Ref<ContestManager> manager = New<ContestManager>(table, clock, G::engine->stocks);
    struct Standing {
      Ref<IContestManager> game;
      ~Standing() { G::engine->contest_manager = game; }
    } standing{std::exchange(G::engine->contest_manager, manager)};
    manager->Load(rows);
    return manager;
  };

  const Ref<ExtensibleConfigs> in_order = configs("first, second");
  const uint32_t first = in_order->GetIdBy("@first"), second = in_order->GetIdBy("@second");
  const Ref<ContestManager> manager =
      load(in_order, {{.conf_id = first, .status = EnumContestStatus::FINISHED, .end_time = 1000}});
  manager->Start();
  clock->now = 1049;
  manager->Update();
  EXPECT_EQ(manager->GetContestWithId(second)->status(), EnumContestStatus::WAITING);
  clock->now = 1050;
  manager->Update();
  EXPECT_EQ(manager->GetContestWithId(second)->status(), EnumContestStatus::ACTIVE) << "the first ended 50 s ago";
  manager->Stop();

  EXPECT_THAT(
      [&] { load(configs("second, first"), {}); },
      testing::ThrowsMessage<std::exception>(testing::HasSubstr(Format("Can't find contest with id: {0}", first))));
  EXPECT_EQ(G::engine->contest_manager, game_manager);
}

}  // namespace
}  // namespace mochi
