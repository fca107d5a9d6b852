/*
 * Tests how events are named, timed and grouped, how they reach the server, and when push
 * notifications are handed to the device. The first three tests call the code directly, on small
 * objects where they need any. The other two drive a prepared game, and judge it by what
 * CountRecorded finds and by the log that the server writes to disk.
 */
#include "analytics/analytics.h"

#include <fstream>
#include <thread>

#include "analytics/marketing_manager.h"
#include "analytics/nstats.h"
#include "analytics/push/push_notifier.h"
#include "analytics/timed_events_chain.h"
#include "app/blackboard/memory.h"
#include "app/save/player.h"
#include "config/game_enums.h"
#include "config/game_settings.h"
#include "engine/services/application.h"
#include "engine/services/device.h"
#include "engine/services/directories.h"
#include "server/stand_in.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/started_game.h"

namespace mochi {
namespace {

using test::CountRecorded;
using test::WaitForStart;

// A file that cannot be opened reads as empty text, so a caller can poll for one that does not
// exist yet.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Analytics, NamesItsParts) {
  EXPECT_EQ(Analytics::GetLastStrIdPart("@food/big_fish2"), "big_fish2");
  // With nothing after the slash, the result is the whole id without its "@".
  EXPECT_EQ(Analytics::GetLastStrIdPart("@food/"), "food/");
  // One of eight is 12.5 percent, which is rounded up.
  EXPECT_EQ(Analytics::GetPercentageEventString(1, 8), "13");
  // The ranges are five levels wide and include their upper end: 5 is still in the first and 6
  // opens the next. Level 0 joins the first range, and 31 is already past the last.
  const std::pair<uint32_t, const char*> ranges[] = {
      {0, "01-05"}, {5, "01-05"}, {6, "06-10"}, {30, "26-30"}, {31, ">30"}};
  for (const auto& [level, range] : ranges) EXPECT_EQ(NStats::GetRangeLevelsByLevel(level), range);
}

TEST(Analytics, AChainTimesItsStepsOnce) {
  using Step = TimedEventsChain::CompletedStep;
  const auto memory = SceneObject::Create("memory")->AddComponent<Memory>();
  memory->Init();
  ConfEventChain conf;
  conf.id = "c1";
  conf.events = {"e1", "e2"};
  TimedEventsChain chain(conf, memory);
  EXPECT_FALSE(chain.HandleEvent("e2", 100));
  // The 30 is 130 less 100, the time of the refused call above: an event out of turn completes
  // nothing, yet the clock runs from it.
  EXPECT_EQ(chain.HandleEvent("e1", 130), (Step{"startOf.c1", 30}));
  EXPECT_FALSE(chain.HandleEvent("e1", 140));
  // The step is named after the event before, "e1", and its time would be 90 - 130 = -40, which is
  // reported as 0.
  EXPECT_EQ(chain.HandleEvent("e2", 90), (Step{"e1", 0})) << "the clock was set back";
  EXPECT_FALSE(chain.HandleEvent("e2", 150));
  // A new chain with the same id and the same memory finds the old start there, so it does not
  // time the steps again.
  EXPECT_FALSE(TimedEventsChain(conf, memory).HandleEvent("e1", 160)) << "it has started before";

  const test::LogCapture log;
  // A chain without an id or events refuses both calls, and logs one error in all rather than one
  // for each call.
  TimedEventsChain empty({}, memory);
  for (const char* event : {"e1", ""}) EXPECT_FALSE(empty.HandleEvent(event, 1));
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(Analytics, GroupsFollowThePlayersId) {
  using enum EnumFeaturesForTest;
  ConfFeaturesForTestTable table;
  // BUY_LIVES is listed twice on purpose, STARTER_PACK has no groups, and MATCH_THREE is left out
  // of the table.
  for (const auto& [type, groups] : {std::pair(BUY_LIVES, 2), {BUY_LIVES, 3}, {STARTER_PACK, 0}}) {
    table.features.emplace_back().type = type;
    table.features.back().number_of_groups = groups;
  }
  const test::LogCapture log;
  // The group is the id's remainder by the number of groups. 8 gives 2 of 3, "group_c", which
  // shows that the later entry for BUY_LIVES wins, since 2 groups would give "group_a". A feature
  // with no groups or no entry falls back to "group_a". 0xFFFFFFFE is -2 as a signed number; its
  // remainder is -2 as well, and with no letter to match, the number itself is the name.
  const std::tuple<uint32_t, EnumFeaturesForTest, const char*> cases[] = {{7, BUY_LIVES, "group_b"},
                                                                          {8, BUY_LIVES, "group_c"},
                                                                          {7, MATCH_THREE, "group_a"},
                                                                          {7, STARTER_PACK, "group_a"},
                                                                          {0xFFFFFFFE, BUY_LIVES, "-2"}};
  for (const auto& [id, feature, name] : cases)
    EXPECT_EQ(New<MarketingManager>(id, table)->GetGroupName(feature), name);
}

TEST(Analytics, AfterARestartTheServerGetsTheOldEventsAndNoUniqueOneAgain) {
  test::Journey journey({.prepared = true});
  journey.Play([&](drive::Driver& game) {
    Service<Device>().install_referrer = "not Base64!";
    const uint32_t gems = WaitForStart(game).settings->diamonds;
    // Seen again below as the level of the first event and as the range "06-10" of the spent gems.
    G::engine->player->set_current_level(7);
    EXPECT_TRUE(Analytics::SendUnique("game.once"));
    Analytics::AddCategoryPurchase(EnumPurchaseCategory::Food, gems, 3, 0);
    game.Step(2);
  });
  journey.Play([&](drive::Driver& game) {
    WaitForStart(game);
    EXPECT_FALSE(Analytics::SendUnique("game.once"));
    Analytics::Send("game.last");
    EXPECT_EQ(CountRecorded("game.last"), 1);
    EXPECT_EQ(CountRecorded(G::engine->player->string_id), 0) << "the login key is never logged";

    const auto sink = Service<Directories>().data() / server::StandIn::kFolder / "statistics.log";
    const auto received = [&] { return ReadText(sink); };
    // Waits up to 300 times 100 ms, about 30 seconds, for the event sent last. The older ones are
    // expected ahead of it, so once it is in the log they should be there too.
    for (int i = 0; i < 300 && received().find("game%2Flast") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::string log = received();
    EXPECT_EQ(log.find(G::engine->player->string_id), std::string::npos) << "the login key stays with the game";
    EXPECT_NE(log.find(NStats::GetInstallId()), std::string::npos);
    EXPECT_EQ(status(sink).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    size_t previous = 0;
    // The parts are URL-encoded as the server logs them; the first reads
    // "&f=game/once&c=1&d[level]=7". The 3 gems of the purchase appear both as a count and under
    // "o[Gems]".
    for (const char* part :
         {"&f=game%2Fonce&c=1&d%5Blevel%5D=7 ", "&f=game%2FPurchase%2FGems%2FFirstPurchase%2FFood%2Fnull&",
          "&f=spent_resource%2FGems%2Fgame%2FPurchase%2FGems%2FFood%2Fnull%2F06-10&c=3&",
          "&f=game%2FPurchase%2FGems%2FFood%2Fnull&c=1&o%5BGems%5D=3&", "&f=game%2Flast&"}) {
      // Searching on from the last match checks the order, and comparing the first match with the
      // last one checks that nothing was sent twice.
      const size_t at = log.find(part, previous);
      ASSERT_NE(at, std::string::npos) << part << " in\n" << log;
      EXPECT_EQ(log.rfind(part), log.find(part)) << part;
      previous = at;
    }
  });
}

TEST(Notifications, GoToTheDeviceOnPauseAndAreWithdrawnOnReturn) {
  using enum EnumPushNotificationType;
  drive::Driver game({.prepared = true});
  IPushNotifier& notifier = *WaitForStart(game).push_notifier;
  // Gives the number of notifications scheduled by one pause and return. It is a difference, as
  // the record keeps growing through the test.
  const auto handed_over_by_a_pause = [&] {
    const int before = CountRecorded("notifications.schedule");
    game.Pause();
    game.Resume();
    return CountRecorded("notifications.schedule") - before;
  };
  notifier.ScheduleUnique(FREE_FOOD, 100);
  EXPECT_EQ(handed_over_by_a_pause(), 0) << "they are off until enabled";

  notifier.Enable();
  notifier.ScheduleUnique(FREE_FOOD, 100);
  // Ignored, as a FREE_FOOD is already waiting: the one due at 100 stays, so two notifications
  // remain and not three.
  notifier.ScheduleUnique(FREE_FOOD, 900);
  notifier.ScheduleUnique(LOVE_GAME, 500);
  EXPECT_EQ(handed_over_by_a_pause(), 2);
  EXPECT_EQ(CountRecorded("notifications.cancel"), 2);

  // This passes the FREE_FOOD due at 100 and leaves LOVE_GAME, due at 500. Had the later call with
  // 900 replaced the first, two would still be waiting.
  game.Skip(200);
  EXPECT_EQ(handed_over_by_a_pause(), 1);
  // The earlier one is past, so the same type can be scheduled again.
  notifier.ScheduleUnique(FREE_FOOD, 100);
  EXPECT_EQ(handed_over_by_a_pause(), 2);

  // Quitting hands over what is waiting just as a pause does, here FREE_FOOD and LOVE_GAME.
  const int before_the_quit = CountRecorded("notifications.schedule");
  game.Key(Key::Escape);
  game.Until(Application::quit_requested, "the game to quit");
  EXPECT_EQ(CountRecorded("notifications.schedule") - before_the_quit, 2);
}

}  // namespace
}  // namespace mochi
