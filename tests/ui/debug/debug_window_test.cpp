// The testers' panel, opened with F1 in a run with the developer's tools.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "config/homes.h"
#include "desktop/services/recorded_services.h"
#include "drive/auto_player.h"
#include "drive/driver.h"
#include "drive/prepared_game.h"
#include "economy/dress_store/dress_item.h"
#include "economy/supermarket/supermarket_window.h"
#include "engine/services/directories.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "engine/ui/text/label.h"
#include "home/covers/covered_decor_collection.h"
#include "home/decor/stuff_collection.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/rooms/room_level.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "pack/files.h"
#include "quests/tutorial/tutorial_manager.h"
#include "server/stand_in.h"
#include "support/log_capture.h"
#include "ui/debug/debug_window.h"
#include "ui/debug/fps_view.h"
#include "ui/screens/screen_manager.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using testing::Contains;
using testing::HasSubstr;

bool AnyHas(const std::vector<std::string>& lines, std::string_view part) {
  return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Each test gets a new game that has reached home with the panel open. This is done in the
// constructor, not in SetUp, so that a derived fixture can pass on another number of levels won
// before the game is made.
class DebugPanel : public testing::Test {
 protected:
  explicit DebugPanel(uint32_t levels_won = 15) : game({.debug = true, .prepared = true, .levels_won = levels_won}) {
    WaitForHome(game);
    Open();
  }

  void Open() {
    game.Key(Key::F1);
    // panel() is null until the window exists, so that is checked first.
    game.Until([&] { return panel() && panel()->IsWindowStay(); }, "the debug panel");
  }
  Ref<DebugWindow> panel() const { return G::windows->GetWindow<DebugWindow>(); }

  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    const Ref<SceneObject> slots = panel()->object()->Find("view/button_container");
    for (int i = 0; i < slots->child_count(); ++i) {
      // Inactive slots stay in the container. Skipping them makes an index in the result the place
      // among the active buttons, not among the children.
      if (slots->child(i)->active_self())
        labels.push_back(slots->child(i)->Find("text_field")->GetComponent<Label>()->text());
    }
    return labels;
  }
  // A real tap on the button of that label.
  void Press(std::string_view label) {
    const Ref<SceneObject> slots = panel()->object()->Find("view/button_container");
    for (int i = 0; i < slots->child_count(); ++i) {
      const Ref<SceneObject> slot = slots->child(i);
      // Labels are compared whole, so "level -1" does not hit "level -10". The first match wins:
      // of the two "no lives" buttons this reaches the earlier one.
      if (slot->active_self() && slot->Find("text_field")->GetComponent<Label>()->text() == label) {
        game.Tap(slot);
        return game.Step(2);
      }
    }
    FAIL() << "no button " << label;
  }

  static uint32_t Stock(uint32_t ConfGameSettings::* stock) {
    return StockUtil::GetAmount(*G::engine->settings.*stock);
  }
  static uint32_t Level() { return G::engine->player->current_level(); }

  drive::Driver game;
};

TEST_F(DebugPanel, HoldsItsButtonsInOrderAndShowsTheLevelAndTheBuild) {
  const std::vector<std::string> labels = Labels();
  // Fatal, since the indices up to 3 below would read past a shorter list.
  ASSERT_GE(labels.size(), 4u);
  EXPECT_EQ(labels[0], "new game");
  EXPECT_EQ(labels[1], "skip tutorial");
  EXPECT_EQ(labels[2], "no lives");
  EXPECT_EQ(labels[3], "no lives");
  // This button is not offered at home. OnALevelItCanFillTheRainbowMeter presses it on a level.
  EXPECT_THAT(labels, testing::Not(Contains("charge booster")));
  EXPECT_EQ(labels.back(), "No save");
  // The field shows one more than current_level: 15 reads as 16.
  EXPECT_EQ(panel()->object()->Find("view/m3_level/field")->GetComponent<Label>()->text(), std::to_string(Level() + 1));
  EXPECT_EQ(panel()->object()->Find("view/version_label")->GetComponent<Label>()->text(),
            "v.1.1.9 0fe77a12a64d 9241 release/1.1.9");
  EXPECT_LT(panel()->ZOrder(), 0);
}

// The buttons are pressed in one run of the game, so the order of the rows matters: each check
// allows for what the rows before it have changed.
TEST_F(DebugPanel, EachButtonDoesWhatItSays) {
  // While it lives, LogCapture::Offer takes the exception that "test exception" logs, so the test
  // program's log hook does not turn it into a failure.
  const test::LogCapture log;
  game.tolerates_exceptions = true;  // "test exception" raises one.
  struct Row {
    std::string label;
    std::function<bool()> holds;
  };
  const uint32_t diamonds = Stock(&ConfGameSettings::diamonds);
  const uint32_t money = Stock(&ConfGameSettings::money);
  const uint32_t paws = Stock(&ConfGameSettings::paws);
  const uint32_t level = Level();
  const Ref<RoomLevel> room = G::engine->location_manager->GetCurrent()->room;
  room->TakeXP(room->xp_value());  // Below its last star, which the prepared room's story has lit.
  // Read after the XP is taken, as the "add unit level" row expects exactly one level more than
  // this.
  const int room_level = room->level();
  // A tutorial still under way, which holds the rainbow back.
  const Ref<TutorialManager> tutorial = G::engine->tutorial_manager;
  tutorial->Load({.current_step = static_cast<uint32_t>(TutorialManager::step_order().back())});
  // Set by hand, so that the "skip tutorial" row passes only if the flag is cleared again.
  tutorial->set_is_m3_rainbow_disabled(true);
  const auto fps = [] { return G::self->object()->GetComponent<DebugFpsView>(); };
  ASSERT_TRUE(fps());
  // Hidden at first, or the "show fps" row could pass without its button.
  ASSERT_FALSE(fps()->is_visible());
  // A crash report goes out only once the game has run a while.
  game.Until([] { return Time::real_time() > 10; }, "ten seconds of play");
  const auto crashes = [] {
    // A file that cannot be read yet counts as empty text, so the wait for the report simply goes
    // on.
    return pack::ReadFile(engine::Service<engine::Directories>().data() / server::StandIn::kFolder / "crashes.log")
        .value_or("");
  };
  // The level rows add up: from 15 they go to 20, 21, 11 and 10, and "level -50" leaves it at 10.
  // "add diamonds" and "add money" are checked against the starting amounts, so they must come
  // before the rows that empty those stocks.
  const std::vector<Row> rows{
      {"Send error",
       [&] {
         // %0A is an encoded line break, so this looks for "title", an empty line and "desc". The
         // check does its own waiting, as the report need not be there right after the press.
         game.Until([&] { return crashes().find("stack=title%0A%0Adesc") != std::string::npos; }, "the report");
         return true;
       }},
      {"skip tutorial", [&] { return tutorial->is_finished() && !tutorial->is_m3_rainbow_disabled(); }},
      {"Get paw", [&] { return Stock(&ConfGameSettings::paws) == paws + 1; }},
      {"no lives", [] { return G::engine->m3->lives->GetAmount() == 0; }},
      {"add diamonds", [&] { return Stock(&ConfGameSettings::diamonds) == diamonds + 1000; }},
      {"no diamonds", [&] { return Stock(&ConfGameSettings::diamonds) == 0; }},
      {"add money", [&] { return Stock(&ConfGameSettings::money) == money + 1000; }},
      {"no money", [&] { return Stock(&ConfGameSettings::money) == 0; }},
      {"level +5", [&] { return Level() == level + 5; }},
      {"level +1", [&] { return Level() == level + 6; }},
      {"level -10", [&] { return Level() == level - 4; }},
      {"level -1", [&] { return Level() == level - 5; }},
      {"level -50", [&] { return Level() == level - 5; }},  // Not so many behind.
      {"add unit level", [&] { return G::engine->location_manager->GetCurrent()->room->level() == room_level + 1; }},
      {"set pet id", [&] { return AnyHas(log.errors, "There is no pet with the id 38621290"); }},
      {"serialize room", [&] { return AnyHas(log.lines, "[{\"player_id\":"); }},
      {"attribution event",
       [] { return AnyHas(engine::Service<desktop::LocalRecord>().ReadLines(), "attribution.event TEST_EVENT"); }},
      {"attribution pay",
       [] { return AnyHas(engine::Service<desktop::LocalRecord>().ReadLines(), "test.billing.id"); }},
      {"test exception", [&] { return !log.exceptions.empty(); }},
      {"show fps", [&] { return fps()->is_visible(); }},
      {"uncover all decor",
       [] {
         const uint32_t room = G::engine->location_manager->GetCurrent()->proto()->id;
         return G::engine->covered_decors->GetDataList(room).empty();
       }},
      {"(un)lock dresses", [] { return DressItem::debug_ignore_lock_condition; }},
      {"Infinite 30m", [] { return G::engine->m3->lives->IsInfiniteLifeActive(); }},
      {"Enable russian", [] { return L::language() == EnumLanguage::ru; }},
      {"Enable english", [] { return L::language() == EnumLanguage::en; }},
      {"No save", [] { return GameState::transaction_in_progress(); }},
      {"Supermarket", [] { return G::windows->GetWindow<SupermarketWindow>() != nullptr; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Press(row.label);
    EXPECT_TRUE(row.holds());
  }
}

TEST_F(DebugPanel, ResettingTheRoomTakesItsDecorAndShowsItAgain) {
  const uint32_t room = G::engine->location_manager->GetCurrent()->proto()->id;
  // Without decor to begin with, the check after the press would prove nothing.
  ASSERT_FALSE(G::engine->stuff->GetStuffInLocation(room).empty());
  Press("reset location");
  EXPECT_TRUE(G::engine->stuff->GetStuffInLocation(room).empty());
  // The decor is gone right after the press, but the reload comes later. Without waiting for the
  // switch first, WaitForHome could be satisfied by the screen that is about to go.
  game.Until([] { return G::engine->screen_manager->have_switch_screen(); }, "the room to reload");
  WaitForHome(game);
  EXPECT_EQ(G::engine->location_manager->GetCurrent()->proto()->id, room);
}

TEST_F(DebugPanel, ANewGameClearsWhatIsStored) {
  engine::Preferences& prefs = engine::Service<engine::Preferences>();
  // The key has to be there first, or its absence afterwards would say nothing of the button.
  game.Until([&] { return prefs.HasKey("data"); }, "the game to be saved");
  Press("new game");
  EXPECT_FALSE(prefs.HasKey("data"));
}

// If a second opening counted on from the first, the labels would shift or repeat and the lists
// would differ.
TEST_F(DebugPanel, OpenedAgainItCountsItsSlotsFromTheStart) {
  const std::vector<std::string> first = Labels();
  panel()->Close();
  game.Until([&] { return !panel(); }, "the panel to close");
  Open();
  EXPECT_EQ(Labels(), first);
}

// The fixture has opened the panel already, so the first F1 closes it. Open then shows that the
// key still opens it.
TEST_F(DebugPanel, F1ClosesItAsItOpensIt) {
  game.Key(Key::F1);
  game.Until([&] { return !panel(); }, "F1 to close the panel");
  Open();
}

TEST_F(DebugPanel, OnALevelItCanFillTheRainbowMeter) {
  // The buttons depend on where the panel is opened, so the one from home is closed and a new one
  // is opened on the level.
  panel()->Close();
  game.Until([&] { return !panel(); }, "the panel to close");
  drive::AutoPlayer player(game);
  player.StartLevel(3);
  // At the very start, before any swap.
  player.WaitForTurn();
  Open();
  const auto spawns = [] {
    return std::ranges::count_if(engine::Service<desktop::LocalRecord>().ReadLines(), [](const std::string& line) {
      return line.find("booster_charge") != std::string::npos;
    });
  };
  // The record may already hold such lines, so the test looks at the difference.
  const auto before = spawns();
  Press("charge booster");
  // A full meter lets its rainbow go at once.
  EXPECT_EQ(spawns(), before + 1);
}

// Where the story has nothing more to tell between levels.
class DebugPanelPastTheStory : public DebugPanel {
 protected:
  DebugPanelPastTheStory() : DebugPanel(20) {}
};

// From level 20, for example, the wait ends at 23. The test presses nothing after the first
// button, so the bot has to go on to each next level itself.
TEST_F(DebugPanelPastTheStory, TheBotPlaysOnByItself) {
  const uint32_t level = Level();
  Press("run bot");
  game.timeout = 240;
  game.Until([&] { return Level() > level + 2; }, "the bot to win three levels");
}

}  // namespace
}  // namespace mochi
