// The saved game under rough use. The game killed at random moments while it is played, and started again on the same
// data: each start succeeds, and what was saved more than a second before the kill is still there. A disk that is full
// or read-only: the game says so and plays on, and the last good save stays until the disk takes writes again.
//
// MOCHI_KILLS sets the number of kills (a handful by default); MOCHI_KILLS=200 is the long form.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/save/save_failed_window.h"
#include "app/stocks/stock_util.h"
#include "app/stocks/stocks.h"
#include "config/store/configs.h"
#include "data/saved/data_game.h"
#include "desktop/services/file_preferences.h"
#include "drive/auto_player.h"
#include "drive/disk_faults.h"
#include "drive/monkey.h"
#include "drive/prepared_game.h"
#include "engine/scene/time.h"
#include "engine/services/directories.h"
#include "engine/services/files.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "engine/ui/rect_transform.h"
#include "home/decor/stuff_collection.h"
#include "home/design/room_design_hud.h"
#include "home/screen/current_pet.h"
#include "journeys/care_moves.h"
#include "journeys/tutorial_moves.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/results/result_commands.h"
#include "m3/flow/windows/result_windows.h"
#include "pet/care/feed_game.h"
#include "pet/care/pet_window.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "pet/model/satiety.h"
#include "quests/contests/contest_manager.h"
#include "quests/quest_line/quest_manager.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/screens/screen_manager.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

namespace fs = std::filesystem;
using drive::AutoPlayer;
using drive::Driver;

// A kill may take this much of the latest play with it, in seconds of the game's clock: the preferences wait half of it
// before they write. That clock moves with the frames, and a busy machine may take several seconds over a frame.
constexpr double kMayBeLost = 1;
// Longer than this unsaved, outside a transaction, and a change counts as lost.
constexpr int kMostFramesUnsaved = 90;

// What a kill must not lose: stocks (lives aside, as the clock refills them), placed decor, the level results, the
// current level and room, and the story's place. As text, so that a difference reads. A contest that ended while the
// game was off pays at the start, so a start is compared without the stocks when it ended one.
std::string Digest(const DataWorld& world, bool with_stocks = true) {
  const uint32_t lives = Configs::ID("@stock/lives");
  std::string text =
      Format("level {0} room {1}\nquest {2} task {3} finished {4}\n", world.player.level, world.player.location_id,
             world.quest.current_quest, world.quest.current_task, world.quest.is_task_finished);
  for (const DataStock& stock : world.stocks) {
    if (stock.proto_id != lives && with_stocks) text += Format("stock {0}: {1}\n", stock.proto_id, stock.amount);
  }
  for (const DataStuff& stuff : world.stuffs) {
    text += ::fmt::format("decor {} {} in {} at {:.2f} {:.2f} {:.2f} turned {:.0f}\n", stuff.id, stuff.proto_id,
                          stuff.location_id, stuff.x, stuff.y, stuff.z, stuff.rotation);
  }
  for (const DataMatchThreeResult& result : world.match_three_results) {
    text += Format("level {0} won {1} of {2}\n", result.level_id, result.times_won, result.times_played);
  }
  return text;
}

DataWorld LiveWorld() {
  DataWorld world;
  const Engine& services = *G::engine;
  services.player->Save(world.player);
  services.stocks->Save(world.stocks);
  services.stuff->Save(world.stuffs);
  services.m3->Save(world.match_three_results);
  services.quest_manager->Save(world.quest);
  services.contest_manager->Save(world.contests);
  return world;
}

std::string LiveDigest() { return Digest(LiveWorld()); }

std::optional<DataWorld> SavedWorld(const std::string& text) {
  DataGame game;
  if (text.empty() || GameState::Decode(text, game) == GameState::Decoded::Nothing) return std::nullopt;
  return std::move(game.world);
}

std::string SavedDigest(const std::string& text) {
  const std::optional<DataWorld> world = SavedWorld(text);
  return world ? Digest(*world) : "";
}

uint32_t LatestContestEnd(const DataWorld& world) {
  return std::ranges::max(world.contests, {}, &DataContest::end_time).end_time;
}

// Each saved game that the preferences held, with the run and the moment on its game's clock at which they held it.
// Shared by all runs; a line is written whole by one call, so a kill leaves none half-written that matters.
class SaveLog {
 public:
  struct Entry {
    int run;
    double at;
    size_t text_hash;
  };

  explicit SaveLog(fs::path file) : file_(std::move(file)) {}

  void Add(int run, const std::string& text) const {
    const std::string line =
        ::fmt::format("{} {} {}\n", run, engine::Time::real_time(), std::hash<std::string>()(text));
    const int descriptor = open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0 || write(descriptor, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      ADD_FAILURE() << "Can't note a save in " << file_;
    if (descriptor >= 0) close(descriptor);
  }

  std::vector<Entry> Read() const {
    std::vector<Entry> entries;
    std::ifstream lines(file_);
    Entry entry{};
    while (lines >> entry.run >> entry.at >> entry.text_hash) entries.push_back(entry);
    return entries;
  }

 private:
  fs::path file_;
};

// Notes each saved game as the game makes it, and each one that the preferences are about to write, since their
// writer may take the newest before the frame that made it has ended. Fails a change that stays unsaved.
class SaveWatch {
 public:
  SaveWatch(Driver& game, const SaveLog& log, int run)
      : log_(log), run_(run), writes_([this](engine::FileStep step, const fs::path& path) {
          if (step == engine::FileStep::Open && path.filename() == "preferences.previous") log_.Add(run_, Stored());
          return false;
        }) {
    game.after_frame = [this] { AfterFrame(); };
  }

 private:
  static std::string Stored() { return engine::Service<engine::Preferences>().GetString(GameState::PREFS_DATA_KEY); }

  void AfterFrame() {
    if (std::string text = Stored(); text != text_) {
      log_.Add(run_, text);
      saved_ = SavedDigest(text);
      text_ = std::move(text);
    }
    if (!G::engine || !G::engine->is_running_update()) return;
    const std::string live = LiveDigest();
    unsaved_frames_ = live != saved_ && !GameState::transaction_in_progress() ? unsaved_frames_ + 1 : 0;
    if (unsaved_frames_ == kMostFramesUnsaved) {
      ADD_FAILURE() << "A change was not saved. Saved:\n" << saved_ << "Live:\n" << live;
    }
  }

  const SaveLog& log_;
  const int run_;
  engine::FileFaultInjector writes_;
  std::string text_, saved_;
  int unsaved_frames_ = 0;
};

// The saved game that a start would find now.
std::string StoredGame(const fs::path& data) {
  const test::TempDir copy;
  for (const char* name : {"preferences", "preferences.previous"}) {
    if (fs::exists(data / name)) fs::copy_file(data / name, copy / name);
  }
  return desktop::FilePreferences(copy / "preferences").GetString(std::string(GameState::PREFS_DATA_KEY));
}

uint32_t Coins() { return StockUtil::GetAmount("@stock/money"); }

uint32_t StoredCoins(const fs::path& data) {
  DataGame game;
  if (GameState::Decode(StoredGame(data), game) == GameState::Decoded::Nothing) return 0;
  const auto coins = std::ranges::find(game.world.stocks, Configs::ID("@stock/money"), &DataStock::proto_id);
  return coins == game.world.stocks.end() ? 0 : coins->amount;
}

void PlayALevel(Driver& game, AutoPlayer& player) {
  const auto& levels = G::engine->m3->default_table->levels;
  player.StartLevel(std::min<int>(G::engine->player->current_level() + 1, std::ssize(levels)));
  if (player.PlayToEnd() == AutoPlayer::Outcome::Lost) game.Tap("btn_continue");
}

void FeedTheCat(Driver& game) {
  CurrentPet()->satiety->ResetSatiety();
  if (Coins() < 100) StockUtil::SetStock("@stock/money", 1000);
  game.Tap("ButtonFindMochi");
  game.Until([] { return G::windows->IsWindowVisible<PetWindow>(); }, "the pet window");
  game.Wait(1.5f);
  game.Tap("food/button");
  // Food bought before a kill that came before the cat ate it is still there to take.
  game.Until([&] { return game.Find("food_item (copy)/buy") || game.Find("food_item (copy)/take"); }, "the food");
  game.Tap(game.Find("food_item (copy)/take") ? "food_item (copy)/take" : "food_item (copy)/buy");
  game.Until([] { return G::windows->IsWindowVisible<FeedWindow>(); }, "the feed window");
  game.Wait(1.5f);
  test::FeedEveryPortion(game, G::windows->GetWindow<FeedWindow>()->feed_game());
  game.Until([] { return G::windows->IsWindowVisible<PetWindow>(); }, "the pet window again");
  game.Tap("back/btn");
}

// Takes a pouf from the store, and buys it where it lands, if it fits there.
void FurnishTheRoom(Driver& game) {
  if (Coins() < 1000) StockUtil::SetStock("@stock/money", 5000);
  game.Tap("ButtonDecor");
  game.Tap("Floor");
  game.Tap("item_pouf");
  game.Wait(2);
  const Ref<RoomDesignHud> hud = game.Get("placement_panels")->GetComponent<RoomDesignHud>();
  if (hud->CanBuy()) {
    game.Tap("btn_buy");
  } else {
    hud->Exit();
  }
  game.Until("DecorStoreWindow");
  game.Tap("btn_close");
  game.Gone("DecorStoreWindow");
}

// Levels (which pay the story's tasks), care, the decor store and design mode, and the coins changed in between as
// the debug panel would, until the run is killed.
void PlayOn(Driver& game, uint32_t seed) {
  std::mt19937 random(seed);
  AutoPlayer player(game);
  for (;;) {
    player.WaitForGame();
    drive::WaitForHome(game);
    // A window may come up in the room on its own, after a start or a level; the player closes it first.
    if (G::windows->HasAnyVisible()) std::fprintf(stderr, "closing %s\n", G::windows->GetTopmostWindowName().c_str());
    drive::ReturnToRoom(game);
    switch (random() % 5) {
      case 0:
      case 1: PlayALevel(game, player); break;
      case 2: FeedTheCat(game); break;
      case 3: FurnishTheRoom(game); break;
      default: StockUtil::SetStock("@stock/money", Coins() + 1 + random() % 50);
    }
    game.Wait(static_cast<float>(random() % 100) / 100);
  }
}

int Kills() {
  const char* kills = std::getenv("MOCHI_KILLS");
  return kills ? std::atoi(kills) : 3;
}

struct Figures {
  int kills = 0, before_home = 0, with_loss = 0;
  double most_lost = 0;  // From the first save lost to the kill, on the game's clock.
};

TEST(KillJourney, EachStartAfterAKillSucceedsAndKeepsAllButTheLastSecond) {
  test::Journey journey({.prepared = true});
  const SaveLog log(journey.options.data_dir.parent_path() / "saves.log");
  std::mt19937 random(7);
  Figures figures;
  // Long enough to reach the home and play a little, and short enough to cut into the start now and then.
  std::uniform_int_distribution<int> delay_ms(300, 5000);
  const auto check_the_start = [&](Driver& game) {
    const std::optional<DataWorld> saved = SavedWorld(engine::Service<engine::Preferences>().GetString("data"));
    try {
      drive::WaitForHome(game);
    } catch (const std::exception&) {
      const std::string log = Log::GetHistory();
      ADD_FAILURE() << "The start shows " << (G::windows ? G::windows->GetTopmostWindowName() : "no window layer")
                    << (game.Find("InfoWindow") ? ": " + game.Text("InfoWindow/panel/content/description") : "")
                    << "\nThe end of its log:\n"
                    << log.substr(log.size() - std::min<size_t>(log.size(), 3000));
      throw;
    }
    if (!saved) return;
    const DataWorld live = LiveWorld();
    const bool paid_a_contest =
        !live.contests.empty() && !saved->contests.empty() && LatestContestEnd(live) > LatestContestEnd(*saved);
    EXPECT_EQ(Digest(live, !paid_a_contest), Digest(*saved, !paid_a_contest)) << "The game loaded is not the one saved";
  };

  std::ptrdiff_t started_from = -1;  // In the log, the saved game that the next run starts from; -1: none.
  for (int kill = 0; kill < Kills() && !testing::Test::HasFailure(); ++kill) {
    const std::string home_flag = "home-" + std::to_string(kill);
    const double killed = journey.PlayUntilKilled(
        [&](Driver& game) {
          const SaveWatch watch(game, log, kill);
          check_the_start(game);
          journey.Remember(home_flag, "1");
          PlayOn(game, 1000 + kill);
        },
        std::chrono::milliseconds(delay_ms(random)));

    const std::string stored = StoredGame(journey.options.data_dir);
    const std::vector<SaveLog::Entry> saves = log.Read();
    // The run started from what the last kill left, and may lose what it saved in its own last second. What an earlier
    // run lost in its last second is not due: a run killed before its first write leaves the disk as it found it.
    std::ptrdiff_t last_due = started_from;  // -1: none was due.
    for (std::ptrdiff_t i = 0; i < std::ssize(saves); ++i) {
      if (saves[i].run == kill && saves[i].at <= killed - kMayBeLost) last_due = std::max(last_due, i);
    }
    const size_t hash = std::hash<std::string>()(stored);
    const auto found = std::ranges::find(saves.rbegin(), saves.rend(), hash, &SaveLog::Entry::text_hash);
    const auto found_index = saves.rend() - found - 1;  // -1: none.
    EXPECT_TRUE(stored.empty() || found != saves.rend()) << "Kill " << kill << " left a game that was never saved";
    EXPECT_GE(found_index, last_due) << "Kill " << kill << " lost more than the last second";
    started_from = found_index;

    ++figures.kills;
    figures.before_home += !fs::exists(journey.options.data_dir.parent_path() / "notes" / home_flag);
    const auto lost = std::ranges::find(saves.begin() + (found_index + 1), saves.end(), kill, &SaveLog::Entry::run);
    if (lost != saves.end()) {
      ++figures.with_loss;
      figures.most_lost = std::max(figures.most_lost, killed - lost->at);
    }
  }
  journey.Play([&](Driver& game) { check_the_start(game); });

  std::cout << ::fmt::format(
      "{} kills, {} of them before the home was reached; {} lost saves, made at most {:.0f} ms of the game's clock "
      "before the kill\n",
      figures.kills, figures.before_home, figures.with_loss, figures.most_lost * 1000);
}

struct DiskFault {
  int error;
  const char* reason;
};

// The file that a write makes can be read before the writer has said that it got through: its line in the log and the
// store's status come after it, and after the folder is synced. So a save after a failure is awaited as the status has
// it, and by then its line has been logged too.
void AwaitStoredAgain(Driver& game, const std::function<bool()>& condition, std::string_view what) {
  game.Until([&] { return condition() && !engine::Service<engine::Preferences>().store_status().failing; }, what);
}

class FaultyDiskJourney : public testing::TestWithParam<DiskFault> {};

TEST_P(FaultyDiskJourney, KeepsTheLastGoodSaveUntilTheDiskTakesWritesAgain) {
  const auto [error, reason] = GetParam();
  test::Journey journey({.prepared = true});
  const fs::path data = journey.options.data_dir;
  // The writer waits half a second after a change, and tries again a second after a failure, on the game's clock.
  const auto let_the_writer_try = [](Driver& game) { game.Wait(1.5f); };
  // Killed at the end, so that the next start finds what the mended disk took, and not a write at the quit.
  journey.PlayAndKill([&](Driver& game) {
    drive::WaitForHome(game);
    StockUtil::SetStock("@stock/money", 111);
    game.Until([&] { return StoredCoins(data) == 111u; }, "the first save");
    // The writer may store again as soon as the disk is mended: the capture of what follows is there before then.
    const test::LogCapture mended;
    {
      const engine::FileFaultInjector broken_disk([](engine::FileStep, const fs::path&) { return true; }, error);
      const test::LogCapture log;  // Ends before the disk is mended.
      StockUtil::SetStock("@stock/money", 222);
      game.Until([&] { return static_cast<bool>(game.Find("SaveFailedWindow")); }, "the window");
      game.Tap("SaveFailedWindow/panel/content/btn_ok");  // The player reads why, and plays on.
      game.Gone("SaveFailedWindow");
      FeedTheCat(game);
      let_the_writer_try(game);
      EXPECT_EQ(StoredCoins(data), 111u) << "The last good save";
      EXPECT_THAT(log.errors, testing::Contains(testing::AllOf(testing::HasSubstr("Can't store the preferences"),
                                                               testing::HasSubstr(reason))));
      EXPECT_EQ(std::ranges::count_if(
                    log.errors, [](const std::string& line) { return line.find("preferences") != std::string::npos; }),
                1)
          << "Said once, not at every try";
    }
    EXPECT_NO_THROW(
        AwaitStoredAgain(game, [&] { return StoredCoins(data) == Coins(); }, "the save once the disk is mended"));
    EXPECT_THAT(mended.warnings, testing::Contains(testing::HasSubstr("stored again")));
    journey.Remember("coins", std::to_string(Coins()));
  });
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(std::to_string(Coins()), journey.Recall("coins"));
  });
}

INSTANTIATE_TEST_SUITE_P(, FaultyDiskJourney,
                         testing::Values(DiskFault{ENOSPC, "No space left on device"},
                                         DiskFault{EROFS, "Read-only file system"}),
                         [](const testing::TestParamInfo<DiskFault>& info) {
                           return info.param.error == ENOSPC ? "Full" : "ReadOnly";
                         });

struct FullDisk {
  int error;
  const char* language;
};

class FullDiskJourney : public testing::TestWithParam<FullDisk> {};

// The disk fills while the player is at home. A window says so, once however many saves fail after it, and play goes
// on; a level won meanwhile, with what it paid, is in the save once the disk has room again, within the same run, and
// at the next start.
// With MOCHI_WINDOW_SHOTS set to a folder, the window's picture is written there.
TEST_P(FullDiskJourney, TellsThePlayerOnceAndSavesWhatWasPlayedOnceThereIsRoom) {
  const auto [error, language] = GetParam();
  test::Journey journey({.language = language, .prepared = true});
  const fs::path data = journey.options.data_dir;
  const auto told = [](const test::LogCapture& log) {
    return std::ranges::count_if(log.lines, [](const std::string& line) {
      return line.find("The player is told that the game cannot be saved") != std::string::npos;
    });
  };
  journey.PlayAndKill([&](Driver& game) {
    drive::WaitForHome(game);
    const uint32_t level = G::engine->player->current_level();
    // The preferences are written off the frame's path, some time after the start's changes.
    game.Until([&] { return SavedDigest(StoredGame(data)) == LiveDigest(); }, "the first save");
    const test::LogCapture log;
    drive::FailDisk(error);
    StockUtil::SetStock("@stock/money", Coins() + 1);  // Whatever the player does next at home.
    StockUtil::AddStock("@stock/stars", 1);

    game.Until([&] { return static_cast<bool>(game.Find("SaveFailedWindow")); }, "the window");
    const Ref<Window> window = game.Get("SaveFailedWindow")->GetComponent<Window>();
    game.Until([&] { return window->IsWindowStay(); }, "the window at rest");
    EXPECT_EQ(game.Text("SaveFailedWindow/panel/content/description"), SaveFailedWindow::Explanation(error));
    if (const char* folder = std::getenv("MOCHI_WINDOW_SHOTS")) {
      game.Shot(fs::path(folder) / Format("FullDiskJourney.{0}.png", language));
    }
    game.Tap("SaveFailedWindow/panel/content/btn_ok");
    game.Gone("SaveFailedWindow");

    AutoPlayer player(game);
    player.StartLevel(G::engine->player->current_level() + 1);
    ASSERT_EQ(player.PlayToEnd(), AutoPlayer::Outcome::Won);
    drive::ReturnToRoom(game);
    EXPECT_GT(G::engine->player->current_level(), level);
    const std::optional<DataWorld> saved = SavedWorld(StoredGame(data));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->player.level, level) << "Nothing reached the full disk";
    EXPECT_EQ(told(log), 1) << "Told once, not at every save";

    drive::MendDisk();
    EXPECT_NO_THROW(AwaitStoredAgain(
        game, [&] { return SavedDigest(StoredGame(data)) == LiveDigest(); }, "the save"))
        << "All that was played while the disk was full";

    // A later run of failures is told again, and the window goes by itself once the disk has room.
    drive::FailDisk(error);
    StockUtil::SetStock("@stock/money", Coins() + 1);
    game.Until([&] { return static_cast<bool>(game.Find("SaveFailedWindow")); }, "the window again");
    EXPECT_EQ(told(log), 2);
    drive::MendDisk();
    game.Until([&] { return !game.Find("SaveFailedWindow"); }, "the window to go");
    journey.Remember("played", LiveDigest());
  });
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(LiveDigest(), journey.Recall("played"));
  });
}

INSTANTIATE_TEST_SUITE_P(, FullDiskJourney, testing::Values(FullDisk{ENOSPC, "en"}, FullDisk{EROFS, "ru"}),
                         [](const testing::TestParamInfo<FullDisk>& info) {
                           return info.param.error == ENOSPC ? "FullInEnglish" : "ReadOnlyInRussian";
                         });

// Each game tells its own player: a second game in the same process, whose store counts its runs of failures from
// the start again, is told of its first as the first game was.
TEST(FullDiskGamesJourney, EachGameInAProcessTellsItsOwnPlayer) {
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(Format("game {0}", run));
    Driver game({.prepared = true});
    drive::WaitForHome(game);
    drive::FailDisk(ENOSPC);
    StockUtil::SetStock("@stock/money", Coins() + 1);
    EXPECT_NO_THROW(game.Until([&] { return static_cast<bool>(game.Find("SaveFailedWindow")); }, "the window"));
    drive::MendDisk();
  }
}

// The disk fills while the story goes on: the window that says so comes, and stays while the next task of the story
// clears the windows for its own and the kitten chooser opens, until the player closes it. It is played with several
// seeds.
TEST(FullDiskStoryJourney, TheWindowStaysUntilThePlayerClosesIt) {
  for (const uint64_t seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(Format("seed {0}", seed));
    test::Journey journey({.seed = seed, .prepared = true, .levels_won = 13});
    journey.Play([](Driver& game) {
      drive::WaitForHome(game);
      drive::FailDisk(ENOSPC);
      StockUtil::SetStock("@stock/money", Coins() + 1);
      const Ref<Window> told = game.Until("SaveFailedWindow")->GetComponent<Window>();
      const auto still_told = [&](std::string_view when) {
        EXPECT_TRUE(told && told->IsVisible() && !told->is_closed()) << "Gone by itself " << when;
      };
      // The key to the flat, whose kitten is chosen next.
      StockUtil::SetStock("@stock/paws", 3);
      G::engine->cmd->Add(New<GivePawsCommand>(false));
      tutorial_play::ReadThrough(game, "FreeMochisWindow");
      still_told("when the task's reward cleared the windows");
      game.Until("SELECT_PET");
      game.Until([] { return !G::engine->screen_manager->have_switch_screen(); }, "the shelter");
      game.Wait(2);
      still_told("over the kitten chooser");
      game.Tap("SaveFailedWindow/panel/content/btn_ok");
      game.Gone("SaveFailedWindow");
      game.Tap("btn_prev");  // The first of the shelter is the cat the player has.
      game.Tap("btn_save");
      game.Until("SelectRoomWindow");
    });
  }
}

// A new player's disk fills on the story's first page: the window that says so comes, and stays through the story's
// pages, the curtain and the kitten chooser until the player closes it, in every run. The player stops to read it
// where it covers the page, and closes it at the chooser.
TEST(FullDiskStoryJourney, ANewPlayersWindowStaysThroughTheStoryAndTheKittenChooser) {
  for (const uint64_t seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(Format("seed {0}", seed));
    test::Journey journey({.seed = seed});
    journey.Play([](Driver& game) {
      Ref<Window> told;
      bool closing = false;
      std::optional<std::string> gone;  // What was on top when it went.
      game.after_frame = [&] {
        if (!told) {
          if (const Ref<SceneObject> window = game.Find("SaveFailedWindow")) told = window->GetComponent<Window>();
        } else if (!closing && !gone && (told->is_closed() || !told->IsVisible())) {
          gone = G::windows->GetTopmostWindowName();
        }
      };
      const auto close_told = [&] {
        game.Wait(2);  // Read.
        closing = true;
        game.Tap("SaveFailedWindow/panel/content/btn_ok");
        game.Gone("SaveFailedWindow");
      };
      tutorial_play::ReadThrough(game, "CityWindow");
      drive::FailDisk(ENOSPC);
      StockUtil::SetStock("@stock/money", Coins() + 1);
      for (const char* name : {"NewspapersWindow", "StartGrannyWindow", "InRoomGrannyWindow", "MochisShelterWindow"}) {
        const Ref<Window> page = game.Until(name)->GetComponent<Window>();
        game.Until([&] { return page->IsWindowStay() && !G::self->has_preloader(); }, name);
        while (page && page->IsVisible()) {
          // A page under the window waits until the window is read.
          if (told && !closing && G::windows->GetTopmostWindow() == told) close_told();
          if (page && page->IsVisible()) game.Tap(page->object());
        }
      }
      game.Until("SELECT_PET");
      game.Until([] { return !G::engine->screen_manager->have_switch_screen(); }, "the shelter");
      game.Wait(2);
      if (!closing) {
        ASSERT_TRUE(told) << "The player is told of the full disk";
        close_told();
      }
      EXPECT_FALSE(gone) << "Gone by itself under " << gone.value_or("");
      game.Tap("btn_save");
    });
  }
}

// A task's windows wait for the player outside its save transaction: while the free-kittens window is up, the task is
// in the save as done, and so is what is played meanwhile. A game killed before its kitten is chosen offers the kitten
// again at the next start, and grants nothing twice.
TEST(TaskWindowJourney, NoSaveWaitsForTheFreeKittensWindow) {
  test::Journey journey({.prepared = true, .levels_won = 13});
  const fs::path data = journey.options.data_dir;
  journey.PlayAndKill([&](Driver& game) {
    drive::WaitForHome(game);
    ASSERT_EQ(G::engine->quest_manager->current_task()->id, 1900u);  // The key to the flat, a paw more than is held.
    StockUtil::SetStock("@stock/paws", 3);
    G::engine->cmd->Add(New<GivePawsCommand>(false));
    game.Until("FreeMochisWindow");
    StockUtil::SetStock("@stock/money", Coins() + 7);  // Whatever goes on meanwhile.
    EXPECT_NO_THROW(game.Until([&] { return SavedDigest(StoredGame(data)) == LiveDigest(); }, "the save"))
        << "The save waits on the window";
    EXPECT_TRUE(game.Find("FreeMochisWindow"));
    journey.Remember("played", LiveDigest());
  });
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(LiveDigest(), journey.Recall("played"));
    EXPECT_EQ(G::engine->quest_manager->current_task()->id, 3000u);
    EXPECT_EQ(StockUtil::GetAmount("@stock/paws"), 0u) << "The paws are spent once";
    // The new quest is shown first, and the kitten is offered once the player has closed it.
    game.Tap(game.Until("QuestWindow/panel/btn_close"));
    tutorial_play::ReadThrough(game, "FreeMochisWindow");
    game.Until("SELECT_PET");
    game.Tap("btn_prev");
    game.Tap("btn_save");
    game.Tap(game.Until("Home2/room1"));
    game.Until([] { return G::game->IsSelectedRoomIs("@home/02_home/01_room"); }, "the flat");
    EXPECT_EQ(G::engine->pet_manager->pets().size(), 2u);
    game.Until([&] { return SavedDigest(StoredGame(data)) == LiveDigest(); }, "the save");
  });
  journey.Play([](Driver& game) {
    drive::WaitForHome(game);
    game.Wait(2);
    EXPECT_FALSE(game.Find("FreeMochisWindow")) << "The kitten is offered once";
    EXPECT_EQ(G::engine->pet_manager->pets().size(), 2u);
    EXPECT_EQ(StockUtil::GetAmount("@stock/paws"), 0u);
    EXPECT_TRUE(G::game->IsSelectedRoomIs("@home/02_home/01_room"));
  });
}

// A photo that the disk will not take is not shared: the player is told why, and the next one, once there is room, is.
TEST_P(FullDiskJourney, APhotoThatTheDiskWillNotTakeIsToldAndTheNextOneIsShared) {
  const auto [error, language] = GetParam();
  Driver game({.language = language, .prepared = true});
  drive::WaitForHome(game);
  const fs::path photo = engine::Service<engine::Directories>().cache() / "sunny_mochi_screen_shot.png";
  const test::LogCapture log;
  drive::FailDisk(error);
  game.Tap("ButtonShare");
  game.Until("InfoWindow");
  const Driver::ObjectRef share = game.Find("ShareWindow");
  EXPECT_TRUE(!share || !share->GetComponent<Window>()->IsVisible());
  EXPECT_EQ(game.Text("InfoWindow/panel/content/description"),
            error == ENOSPC
                ? L::T("There is no room left on the disk, so the photo cannot be saved. Free some space and "
                       "try again.")
                : L::T("The disk is read-only or failing, so the photo cannot be saved. Check the disk and "
                       "try again."));
  EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("Can't write the photo")));
  EXPECT_FALSE(fs::exists(photo));
  game.Tap("InfoWindow/panel/content/btn_ok");
  game.Gone("InfoWindow");

  drive::MendDisk();
  game.Until([&] { return !game.Find("SaveFailedWindow"); }, "the game saved");
  game.Tap("ButtonShare");
  game.Until("ShareWindow");
  EXPECT_TRUE(fs::exists(photo));
}

}  // namespace
}  // namespace mochi
