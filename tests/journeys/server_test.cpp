// The game and its server, over real HTTP.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <csignal>
#include <set>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/pendings/pending_stock.h"
#include "app/pendings/pendings.h"
#include "app/rpc/rpc_manager.h"
#include "app/rpc/slow_rpc_wrapper.h"
#include "app/save/game_state.h"
#include "app/save/login_key.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/game_settings.h"
#include "config/store/configs.h"
#include "config/store/extensible_configs.h"
#include "core/containers/object_pools.h"
#include "data/runtime/msgpack_reader.h"
#include "data/runtime/msgpack_writer.h"
#include "drive/data_folder.h"
#include "drive/prepared_game.h"
#include "engine/assets/resource_store.h"
#include "engine/services/application.h"
#include "engine/services/directories.h"
#include "engine/services/files.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "home/rooms/room_level.h"
#include "pack/files.h"
#include "script/runtime/loading/module_loader.h"
#include "server/data_files.h"
#include "server/gateway.h"
#include "server/stand_in.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/server_proxy.h"
#include "support/test_assets.h"
#include "ui/text/l.h"

namespace mochi {
namespace {

namespace fs = std::filesystem;
using drive::Driver;
using test::Journey;
using test::ServerProxy;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

desktop::Options Prepared(std::string server = "") { return {.server = std::move(server), .prepared = true}; }

void Quit(Driver& game) {
  game.Key(Key::Escape);
  game.Until(Application::quit_requested, "the game to quit");
}

// Gives whether the server took the world.
bool Push(Driver& game) {
  const auto status = std::make_shared<ErrorStatus>();
  const RoutineHandle push = G::self->StartRoutine(G::self->rpc->SaveWorld(status));
  game.Until([&] { return !push.is_running(); }, "the push");
  return status->IsOk();
}

void SetCoins(Driver& game, int amount) {
  StockUtil::SetStock("@stock/money", amount);
  game.Step();
}

DataGame Stored() {
  DataGame stored;
  EXPECT_EQ(GameState::Decode(Service<Preferences>().GetString("data"), stored), GameState::Decoded::Whole);
  return stored;
}

DataStock& CoinsRow(DataGame& saved) {
  return *std::ranges::find(saved.world.stocks, Configs::ID("@stock/money"), &DataStock::proto_id);
}

uint32_t StoredCoins() {
  DataGame stored = Stored();
  return CoinsRow(stored).amount;
}

std::string Message(Driver& game) {
  game.Until("InfoWindow");
  return game.Text("InfoWindow/panel/content/description");
}

std::string Title(Driver& game) { return game.Text("InfoWindow/panel/band/title"); }

void PressOk(Driver& game) {
  const Driver::ObjectRef box = game.Get("InfoWindow");
  game.Tap("InfoWindow/panel/content/btn_ok");
  game.Until([&] { return !box || Application::quit_requested(); }, "the box to close");
}

fs::path ServerFolder(const Journey& journey) { return journey.options.data_dir / server::StandIn::kFolder; }

TEST(ServerJourney, FirstStartDownloadsAndRegistersAndTheSecondDoesNeither) {
  Journey journey(Prepared());
  journey.Play([&](Driver& game) {
    const ServerProxy proxy;
    WaitForHome(game);
    EXPECT_EQ(proxy.downloads(), 4) << "The configs, the scripts and two dictionaries";
    EXPECT_THAT(proxy.calls(),
                ElementsAre(RPC_SYS_INFO::kCode, RPC_CREATE_PLAYER::kCode, RPC_LOGIN::kCode, RPC_SAVE_GPLUS::kCode));
    EXPECT_GT(StoredCoins(), 0u);
    EXPECT_EQ(Stored().world.session_ticket, "");
    EXPECT_THAT(Log::GetHistory(), Not(HasSubstr(G::engine->player->string_id)));
    SetCoins(game, 77);
    EXPECT_TRUE(Push(game));
  });
  journey.Play([](Driver& game) {
    const ServerProxy proxy;
    WaitForHome(game);
    EXPECT_EQ(proxy.downloads(), 0);
    EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 0);
    EXPECT_EQ(G::PLAYER_ID(), 1u);
    EXPECT_EQ(Game::GetMoney(), 77u);
    game.Step(30);
    EXPECT_EQ(proxy.Count<RPC_SAVE_WORLD>(), 0) << "A server that holds the world is not pushed it again at each start";

    const double before = G::time_stamp();
    EXPECT_NEAR(before, Time::utc_seconds(), 2);
    game.Skip(3600);
    EXPECT_EQ(G::time_stamp(), before) << "The device's clock must not move the game's";
  });
}

TEST(ServerJourney, RetryGetsThroughOnceTheServerIsUp) {
  const test::TempDir folder;
  std::optional<server::StandIn> stand_in(std::in_place, folder.path(), test::PackedContentFolder());
  const std::string url = stand_in->url();
  stand_in.reset();

  Driver game(Prepared(url));
  EXPECT_THAT(Message(game), EndsWith("Error code: 90"));
  EXPECT_NEAR(G::time_stamp(), Time::utc_seconds(), 2) << "Before the server's time, the device's";
  PressOk(game);
  EXPECT_THAT(Message(game), EndsWith("Error code: 90"));

  stand_in.emplace(folder.path(), test::PackedContentFolder(), std::stoi(url.substr(url.rfind(':') + 1)));
  PressOk(game);
  WaitForHome(game);
}

// The dictionaries come from the server, but its first words must not wait for them.
TEST(ServerJourney, BeforeAnyDownloadTheRetryWindowIsInThePlayersLanguage) {
  const test::TempDir folder;
  std::optional<server::StandIn> stand_in(std::in_place, folder.path(), test::PackedContentFolder());
  const std::string url = stand_in->url();
  stand_in.reset();

  Driver game({.server = url, .language = "ru"});
  EXPECT_THAT(Message(game), testing::StartsWith("Не удалось связаться с сервером."));
  EXPECT_EQ(game.Text("InfoWindow/panel/content/btn_ok/tf"), "Повторить");
}

// The packed content, but for the resource store, which is only linked.
void CopyPackedContent(const fs::path& copy) {
  for (const fs::path& file : fs::recursive_directory_iterator(test::PackedContentFolder())) {
    const fs::path place = copy / file.lexically_relative(test::PackedContentFolder());
    if (file.filename() == engine::ResourceStore::kFileName) {
      fs::create_symlink(file, place);
    } else if (fs::is_regular_file(file)) {
      pack::WriteFile(place, *pack::ReadFile(file));
    }
  }
}

// Gives the file as it was.
std::string FlipAByte(const fs::path& file, size_t at) {
  const std::string intact = *pack::ReadFile(file);
  std::string damaged = intact;
  damaged[at] ^= 0x80;
  pack::WriteFile(file, damaged);
  return intact;
}

// The checksums of the files as they now are, as a server would give them that lists whatever it holds.
void ListAsTheyAre(const fs::path& content) {
  std::map<std::string, std::string> files;
  for (const fs::path& file : fs::recursive_directory_iterator(content)) {
    const std::string name = file.lexically_relative(content);
    if (server::DataFiles::IsServed(name)) files[name] = *pack::ReadFile(file);
  }
  pack::WriteFile(content / server::DataFiles::kChecksumsFile, server::DataFiles::Checksums(files));
}

// A dictionary damaged on the server's disk is not handed out, and the game speaks from the one built into it.
TEST(ServerJourney, ADictionaryDamagedOnTheServerGivesWayToTheOneBuiltIn) {
  const test::TempDir content;
  CopyPackedContent(content.path());
  FlipAByte(content / "dict.ru.bytes", fs::file_size(content / "dict.ru.bytes") / 2);

  const test::LogCapture log;
  Driver game({.content = content.path(), .language = "ru", .prepared = true});
  WaitForHome(game);
  EXPECT_THAT(log.errors, Contains(HasSubstr("Not serving dict.ru.bytes: it is damaged")));
  EXPECT_THAT(log.errors, Contains(AllOf(HasSubstr("dict.ru.bytes"), HasSubstr("built into the game serves instead"))));
  EXPECT_EQ(L::T("Play"), "Играть");
}

// A server that lists whatever it holds hands out a damaged config bundle. The start asks to retry, and then fetches
// the bundle again.
TEST(ServerJourney, ADamagedBundleThatTheServerListsAsSoundIsFetchedAgainOnRetry) {
  const test::TempDir content;
  CopyPackedContent(content.path());
  const fs::path bundle = content / ExtensibleConfigs::BUNDLE_PATH;
  const std::string intact = FlipAByte(bundle, 1);  // Its number of entries.
  ListAsTheyAre(content.path());

  const test::LogCapture log;
  Driver game({.content = content.path(), .prepared = true});
  EXPECT_THAT(Message(game), EndsWith("Error code: 91"));
  EXPECT_THAT(log.errors, Contains(HasSubstr("configs/packed_bundle.en.bytes is damaged: ")));
  pack::WriteFile(bundle, intact);
  ListAsTheyAre(content.path());
  PressOk(game);
  WaitForHome(game);
}

// The script bundle with its first module replaced by bytes that do not read as one, behind an index that reads well.
std::string WithADamagedModule(const std::string& bundle) {
  const ByteView bytes(reinterpret_cast<const uint8_t*>(bundle.data()), bundle.size());
  MsgPackDataReader reader(bytes);
  int32_t count = 0, format = 0;
  uint32_t id = 0;
  ByteView module;
  EXPECT_EQ(reader.ReadI32(count), MetaIoError::SUCCESS);
  EXPECT_EQ(reader.ReadI32(format), MetaIoError::SUCCESS);
  EXPECT_EQ(reader.ReadU32(id), MetaIoError::SUCCESS);
  EXPECT_EQ(reader.ReadRaw(module), MetaIoError::SUCCESS);
  // The bundle is a run of top-level values, and the writer takes one at a time.
  MsgPackDataWriter writer;
  std::string damaged;
  const auto take = [&] {
    damaged.append(reinterpret_cast<const char*>(writer.bytes().data()), writer.bytes().size());
    writer.Clear();
  };
  writer.WriteI32(count);
  take();
  writer.WriteI32(static_cast<int32_t>(tql::ModuleFormat::Plain));
  take();
  writer.WriteU32(id);
  take();
  writer.WriteRaw(Bytes{0x93, 0xDD, 0x7F, 0xFF, 0xFF, 0xFF});
  take();
  return damaged + bundle.substr(bundle.size() - reader.bytes_left());
}

// So does a script bundle whose modules do not read, though its index does.
TEST(ServerJourney, AScriptBundleWithADamagedModuleIsFetchedAgainOnRetry) {
  const test::TempDir content;
  CopyPackedContent(content.path());
  const fs::path bundle = content / tql::kBundleFile;
  const std::string intact = *pack::ReadFile(bundle);
  pack::WriteFile(bundle, WithADamagedModule(intact));
  ListAsTheyAre(content.path());

  const test::LogCapture log;
  Driver game({.content = content.path(), .prepared = true});
  EXPECT_THAT(Message(game), EndsWith("Error code: 91"));
  EXPECT_THAT(log.errors, Contains(HasSubstr("tql.bytes is damaged: Can't load module")));
  pack::WriteFile(bundle, intact);
  ListAsTheyAre(content.path());
  PressOk(game);
  WaitForHome(game);
}

TEST(ServerJourney, EachStepOfTheStartUpHasItsCode) {
  Driver game(Prepared());
  ServerProxy proxy;
  proxy.Script(RPC_SYS_INFO::kCode, "\xC1<html>");
  proxy.Script(RPC_CREATE_PLAYER::kCode, server::Frame(RPC_LOGIN::kCode, RPC_RSP_CREATE_PLAYER()));
  proxy.Refuse<RPC_LOGIN>(EnumServerError::BAD_AUTH);
  proxy.Refuse<RPC_SAVE_GPLUS>(EnumServerError::GENERIC);
  for (const char* code : {": 90", ": 100", ": 110", ": 500"}) {
    EXPECT_THAT(Message(game), EndsWith(code));
    PressOk(game);
  }
  WaitForHome(game);
  EXPECT_FALSE(Application::quit_requested()) << "The retry window replaced the one that quits";
}

TEST(ServerJourney, AnUnsupportedVersionStopsTheStartUp) {
  Driver game(Prepared());
  ServerProxy proxy;
  proxy.Refuse<RPC_SYS_INFO>(EnumServerError::VERSION_NOT_SUPPORTED);
  game.Wait(2);
  EXPECT_THAT(Message(game), HasSubstr("Version is not supported"));
  EXPECT_FALSE(game.Find("btn_ok") || game.Find("btn_close"));
  EXPECT_EQ(proxy.calls().size(), 1u);
  Quit(game);
}

TEST(ServerJourney, RefusalsOpenTheirWindows) {
  Driver game(Prepared());
  ServerProxy proxy;
  WaitForHome(game);
  const std::pair<EnumServerError, const char*> cases[] = {
      {EnumServerError::VERSION_NOT_SUPPORTED, "New version!"},
      {EnumServerError::BAD_AUTH, "Bad authorization"},
      {EnumServerError::VERSION_NOT_SUPPORTED, "Bad authorization"},  // The update is offered once a run.
      {EnumServerError::BAD_SESSION_AUTH, "Account already in use"},
  };
  for (const auto& [error, title] : cases) {
    proxy.Refuse<RPC_SAVE_WORLD>(error);
    EXPECT_FALSE(Push(game));
    EXPECT_EQ(Title(game), title);
  }
  PressOk(game);
  EXPECT_TRUE(Application::quit_requested());
}

TEST(ServerJourney, AChangeInATransactionIsWrittenAtItsRelease) {
  Driver game(Prepared());
  WaitForHome(game);
  SetCoins(game, 1);
  SemaphoreCapture outer = GameState::BeginTransaction();
  SemaphoreCapture inner = GameState::BeginTransaction();
  SetCoins(game, 2);
  inner.Dispose();
  game.Step(5);
  EXPECT_EQ(StoredCoins(), 1u);
  outer.Dispose();
  EXPECT_EQ(StoredCoins(), 2u);
}

TEST(ServerJourney, PushesFollowOneAnotherAndTheirVersionOutlivesTheRun) {
  Journey journey(Prepared());
  journey.Play([](Driver& game) {
    const ServerProxy proxy;
    WaitForHome(game);
    SetCoins(game, 5);
    EXPECT_EQ(proxy.Count<RPC_SAVE_WORLD>(), 0) << "Too soon for an unforced push";
    GameState::ForceSave();
    GameState::ForceSave();
    Quit(game);
    EXPECT_EQ(Stored().version, 3u);
  });
  journey.Play([](Driver& game) {
    const ServerProxy proxy;
    WaitForHome(game);
    SetCoins(game, 6);
    const ObjPool& pool = engine::Immortal<ObjPool>();
    const int reused = pool.Hits;
    EXPECT_TRUE(Push(game));
    EXPECT_TRUE(Push(game));
    EXPECT_GT(pool.Hits, reused) << "The second push takes the call object of the first";
    EXPECT_EQ(proxy.Count<RPC_RESTORE_WORLD>(), 0);
  });
}

// The server has taken the push once it answers, so the version it gave must not wait for the next write.
TEST(ServerJourney, AKillRightAfterAPushKeepsTheVersionThatTheServerGave) {
  Journey journey(Prepared());
  journey.PlayAndKill([](Driver& game) {
    WaitForHome(game);
    SetCoins(game, 5);
    EXPECT_TRUE(Push(game));
  });
  journey.Play([](Driver& game) {
    const ServerProxy proxy;
    WaitForHome(game);
    EXPECT_EQ(Game::GetMoney(), 5u);
    SetCoins(game, 6);
    EXPECT_TRUE(Push(game));
    EXPECT_EQ(proxy.Count<RPC_RESTORE_WORLD>(), 0) << "The server's copy was the same game";
    EXPECT_EQ(Game::GetMoney(), 6u);
  });
}

// The server took the world, and only its answer was lost: its copy is this very game, which stays as it is.
TEST(ServerJourney, APushWhoseAnswerWasLostMeetsNoConflictWithItself) {
  Driver game(Prepared());
  ServerProxy proxy;
  WaitForHome(game);
  SetCoins(game, 5);
  proxy.Break<RPC_SAVE_WORLD>(ServerProxy::Fault::LoseTheAnswer);
  EXPECT_FALSE(Push(game));
  proxy.Mend();
  SetCoins(game, 6);
  const test::LogCapture log;
  Push(game);  // Meets the server's copy.
  EXPECT_EQ(proxy.Count<RPC_RESTORE_WORLD>(), 1);
  EXPECT_THAT(log.lines, Contains(HasSubstr("the game keeps its world")));
  EXPECT_EQ(Game::GetMoney(), 6u);
  EXPECT_TRUE(Push(game));
  EXPECT_EQ(StoredCoins(), 6u);
}

void TakeAwayAllButTheServer(const Journey& journey) {
  for (const fs::directory_entry& entry : fs::directory_iterator(journey.options.data_dir)) {
    if (entry.path() != ServerFolder(journey)) fs::remove_all(entry.path());
  }
}

// The next start has the device's own game of 3131 coins, as the same player.
void ExpectsTheGameOf3131Coins(Journey& journey) {
  journey.Play([&](Driver& game) {
    const ServerProxy proxy;
    WaitForHome(game);
    EXPECT_FALSE(game.Find("InfoWindow"));
    EXPECT_EQ(Game::GetMoney(), 3131u);
    EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 0);
    EXPECT_EQ(proxy.Count<RPC_RESTORE_WORLD>(), 0) << "The device's own game";
  });
}

// Everything of the device's but the server is taken away while the game runs, its saved game, downloaded files, cache
// and lock included: the game plays on from what it holds, its next save makes the folder anew, and the next start
// downloads the files again and has the whole game.
TEST(ServerJourney, TheDataFolderTakenAwayWhileTheGamePlaysLosesNothing) {
  Journey journey(Prepared());
  journey.Play([&](Driver& game) {
    WaitForHome(game);
    const test::LogCapture log;
    TakeAwayAllButTheServer(journey);
    SetCoins(game, 3131);
    for (int frame = 0; frame < 300; ++frame) game.Step();
    EXPECT_FALSE(game.Find("InfoWindow"));
    EXPECT_THAT(log.exceptions, testing::IsEmpty());
    Quit(game);
  });
  ExpectsTheGameOf3131Coins(journey);
}

// The same, with nothing changed after it, and a quit or a kill at once: the game brings back what it keeps in the
// folder, the player's key and game among them, and does not wait for a change to be saved.
TEST(ServerJourney, TheDataFolderTakenAwayJustBeforeTheGameEndsLosesNothing) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "quit");
    Journey journey(Prepared());
    const auto play = [&](Driver& game) {
      WaitForHome(game);
      SetCoins(game, 3131);
      for (int frame = 0; frame < 120; ++frame) game.Step();
      TakeAwayAllButTheServer(journey);
      game.Step();
      if (!killed) Quit(game);
    };
    killed ? journey.PlayAndKill(play) : journey.Play(play);
    EXPECT_TRUE(fs::exists(journey.options.data_dir / "login_key"));
    ExpectsTheGameOf3131Coins(journey);
  }
}

// The server's folder is lost, and with it every file of the player: the device's whole game goes on, as the same
// player at the first start, which says so; at the next, which the server refuses too, the game becomes a new player
// of that server without a window, and pushes its world at once.
TEST(ServerJourney, AServerThatForgotThePlayerGetsTheDevicesGameBack) {
  Journey journey(Prepared());
  journey.Play([&](Driver& game) {
    WaitForHome(game);
    SetCoins(game, 4242);
    journey.Remember("level", std::to_string(G::engine->player->current_level()));
    Quit(game);
  });
  fs::remove_all(ServerFolder(journey));
  journey.Play([&](Driver& game) {
    const ServerProxy proxy;
    EXPECT_THAT(Message(game), HasSubstr("The server does not know this game's player at this start"));
    game.Tap("InfoWindow/panel/content/btn_ok");
    WaitForHome(game);
    EXPECT_EQ(Game::GetMoney(), 4242u);
    EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 0);
    Quit(game);
  });

  journey.Play([&](Driver& game) {
    const ServerProxy proxy;
    const test::LogCapture log;
    WaitForHome(game);
    EXPECT_FALSE(game.Find("InfoWindow"));
    EXPECT_EQ(Game::GetMoney(), 4242u);
    EXPECT_EQ(std::to_string(G::engine->player->current_level()), journey.Recall("level"));
    EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 1);
    game.Until([&] { return proxy.Count<RPC_SAVE_WORLD>() > 0; }, "the push at once");
    EXPECT_THAT(log.warnings, Contains(HasSubstr("The server knows no player of this game's key")));
    journey.Remember("key", G::engine->player->string_id);
    Quit(game);
  });
  server::PlayerStore players(ServerFolder(journey) / server::Gateway::kPlayersFolder);
  const server::Player* player = players.FindByKey(journey.Recall("key"));
  ASSERT_TRUE(player);
  DataGame pushed = player->game;
  EXPECT_EQ(CoinsRow(pushed).amount, 4242u);
  EXPECT_EQ(std::to_string(player->game.world.player.level), journey.Recall("level"));
  EXPECT_EQ(player->game.world.player.ext_id, journey.Recall("key"));

  journey.Play([](Driver& game) {
    const ServerProxy proxy;
    WaitForHome(game);
    EXPECT_EQ(Game::GetMoney(), 4242u);
    EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 0);
    EXPECT_TRUE(Push(game));
  });
}

// A kill after the server took a push and before the game had its answer: the next start meets the server's copy of
// that push as a conflict, and knows it for its own, so what was played since is kept, and so is a level being played.
// Without the note of that push, or with a damaged one, the server's world takes the place of the game as before.
TEST(ServerJourney, AKillBeforeThePushIsAnsweredKeepsWhatWasPlayedSince) {
  struct Case {
    const char* note;  // What the next start finds of the unanswered push; null for what the game left.
    uint32_t coins;
  };
  for (const Case& c : {Case{nullptr, 6}, Case{"", 5}, Case{"12-,\x01,-", 5}}) {
    SCOPED_TRACE(c.note ? c.note : "as left");
    Journey journey(Prepared());
    journey.PlayAndKill([](Driver& game) {
      ServerProxy proxy;
      WaitForHome(game);
      SetCoins(game, 5);
      game.Until([] { return StoredCoins() == 5u; }, "the save");
      Service<Preferences>().Flush();
      proxy.Edit<RPC_SAVE_WORLD>([](RPC_RSP_SAVE_WORLD&) { raise(SIGKILL); });
      Push(game);
    });
    journey.Play([&c](Driver& game) {
      const test::LogCapture log;
      WaitForHome(game);
      if (c.note) Service<Preferences>().SetString("unanswered_pushes", c.note);
      SetCoins(game, 6);
      Push(game);
      game.Step(10);
      EXPECT_EQ(Game::GetMoney(), c.coins);
      EXPECT_EQ(std::ranges::any_of(log.lines,
                                    [](const std::string& line) {
                                      return line.find("takes the place of the running game") != std::string::npos;
                                    }),
                c.coins == 5);
    });
  }
}

// The server kept the player's key but could read no copy of the player: the login gets player N back with no world,
// and the game pushes its world at once, so that a kill before any save costs the server nothing.
TEST(ServerJourney, APlayerWhomTheServerCouldNotReadIsGivenTheDevicesWorldAtTheLogin) {
  Journey journey(Prepared());
  journey.Play([&](Driver& game) {
    WaitForHome(game);
    SetCoins(game, 4242);
    journey.Remember("key", G::engine->player->string_id);
    Quit(game);
  });
  const fs::path players = ServerFolder(journey) / server::Gateway::kPlayersFolder;
  for (const fs::directory_entry& file : std::vector(fs::directory_iterator(players), fs::directory_iterator()))
    if (file.path().extension() != ".key") fs::remove(file.path());

  journey.PlayAndKill([&](Driver& game) {
    const ServerProxy proxy;
    WaitForHome(game);
    game.timeout = 2;
    game.Until([&] { return proxy.Count<RPC_SAVE_WORLD>() > 0; }, "the push at once");
    game.Step(10);
    EXPECT_FALSE(game.Find("InfoWindow"));
    EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 0);
    EXPECT_EQ(G::engine->player->string_id, journey.Recall("key"));
  });
  server::PlayerStore store(players);
  const server::Player* player = store.FindByKey(journey.Recall("key"));
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->has_world());
  DataGame pushed = player->game;
  EXPECT_EQ(CoinsRow(pushed).amount, 4242u);
}

// A key that the server does not know, with no whole game on the device to go on with, as on a first start, is not the
// network's fault.
TEST(ServerJourney, ALoginThatTheServerRefusesDoesNotBlameTheNetwork) {
  Journey journey(Prepared());
  journey.Play([](Driver& game) {
    ServerProxy proxy;
    proxy.Refuse<RPC_LOGIN>(EnumServerError::BAD_AUTH);
    EXPECT_THAT(Message(game), AllOf(HasSubstr("does not know this game's player"), Not(HasSubstr("network"))));
    PressOk(game);
    WaitForHome(game);
  });
}

TEST(ServerJourney, AConflictRestoresTheServersWorldForGood) {
  Journey journey(Prepared());
  journey.Play([](Driver& game) {
    WaitForHome(game);
    Quit(game);
  });

  // As if another device had played on.
  server::PlayerStore players(ServerFolder(journey) / server::Gateway::kPlayersFolder);
  server::Player player = *players.FindById(1);
  CoinsRow(player.game).amount = 4242;
  ++player.game.version;
  players.Put(player);

  journey.Play([](Driver& game) {
    ServerProxy proxy;
    proxy.Refuse<RPC_RESTORE_WORLD>(EnumServerError::GENERIC);
    WaitForHome(game);
    SetCoins(game, 1);
    GameState::ForceSave();
    EXPECT_THAT(Message(game), HasSubstr("save data(1)"));
    PressOk(game);
    Quit(game);  // Its push waits behind the restore.
    EXPECT_EQ(Game::GetMoney(), 4242u);
    EXPECT_EQ(proxy.Count<RPC_RESTORE_WORLD>(), 2);
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    EXPECT_EQ(Game::GetMoney(), 4242u);
    EXPECT_TRUE(Push(game));
  });
}

// The game's own disk fills while its server, on a disk of its own, still takes the pushes. The game is quit before
// its disk has room again, so the last save fails too; but what the server took is not lost: the next start meets the
// server's later copy at its first push, and takes it.
TEST(ServerJourney, AWorldPushedWhileTheGamesDiskIsFullOutlivesTheQuit) {
  Journey journey(Prepared());
  journey.Play([&](Driver& game) {
    WaitForHome(game);
    SetCoins(game, 100);
    ASSERT_TRUE(Push(game));
    const std::string data = fs::absolute(journey.options.data_dir).string() + "/";
    const std::string server = fs::absolute(ServerFolder(journey)).string() + "/";
    // Until the process ends, after the game's last try to save on the way out.
    static std::optional<engine::FileFaultInjector> full_disk;
    full_disk.emplace(
        [=](engine::FileStep, const fs::path& path) {
          return path.string().starts_with(data) && !path.string().starts_with(server) &&
                 !drive::DataFolder::IsDriversFile(path);
        },
        ENOSPC);
    SetCoins(game, 4242);
    EXPECT_FALSE(Service<Preferences>().Flush());
    EXPECT_TRUE(Push(game));
    Quit(game);
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    EXPECT_EQ(Game::GetMoney(), 100u) << "The game's own disk kept what was played before it filled";
    Push(game);
    game.Until([] { return Game::GetMoney() == 4242u; }, "the server's world");
    WaitForHome(game);
    EXPECT_TRUE(Push(game));
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    EXPECT_EQ(Game::GetMoney(), 4242u);
  });
}

TEST(ServerJourney, ADemandToUpdateEndsAllPushesButNotTheQuit) {
  RPC_RSP_SAVE_WORLD update, conflict;
  update.error = EnumRpcError::SUCCESS_UPDATE_VERSION;
  update.version = 1000;  // Above any that the game pushes against here.
  conflict.error = EnumRpcError::DATA_INCOMPATIBLE;
  RPC_RSP_RESTORE_WORLD too_new;
  too_new.error = EnumRpcError::DATA_INCOMPATIBLE;
  for (const RPC_RSP_SAVE_WORLD& verdict : {update, conflict}) {
    Journey(Prepared()).Play([&](Driver& game) {
      ServerProxy proxy;
      proxy.Answer<RPC_SAVE_WORLD>(verdict);
      proxy.Answer<RPC_RESTORE_WORLD>(too_new);
      WaitForHome(game);
      GameState::ForceSave();
      EXPECT_FALSE(Push(game));
      EXPECT_EQ(Title(game), "New version!");
      Quit(game);
      EXPECT_EQ(proxy.Count<RPC_SAVE_WORLD>(), 1);
      EXPECT_GT(Game::GetMoney(), 0u);
    });
  }
}

// Leaves a server that knows the account, and a device with no saved game.
void Reinstall(Journey& journey) {
  journey.Play([](Driver& game) {
    WaitForHome(game);
    SetCoins(game, 4242);
    Quit(game);
    GameState::NewGame();
  });
}

TEST(ServerJourney, AReinstallCanRecoverTheOldGame) {
  Journey journey(Prepared());
  Reinstall(journey);
  journey.PlayAndKill([](Driver& game) {
    game.Until("WorldRecoverWindow");
    game.Tap("btn_recover");
    WaitForHome(game);
    EXPECT_FALSE(GameState::is_first_time_playing());
    Service<Preferences>().Flush();
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);
    EXPECT_EQ(G::PLAYER_ID(), 1u);
    EXPECT_EQ(Game::GetMoney(), 4242u);
    EXPECT_TRUE(Push(game));
  });
}

TEST(ServerJourney, AReinstallCanKeepTheNewGame) {
  Journey journey(Prepared());
  Reinstall(journey);
  journey.Play([](Driver& game) {
    game.Until("WorldRecoverWindow");
    game.Tap("btn_rewrite");
    WaitForHome(game);
  });
  journey.Play([](Driver& game) {
    WaitForHome(game);  // It would wait for the window, if that came again.
    EXPECT_EQ(G::PLAYER_ID(), 2u);
    EXPECT_NE(Game::GetMoney(), 4242u);
  });
}

// Both copies of the preferences damaged: the game takes the server's world without a question that could lose it,
// whether it finds the player by the key kept beside the save or by the linked account, and keeps the damaged files
// aside. A real conflict still asks (the two tests above).
TEST(ServerJourney, ASaveDamagedInBothCopiesTakesTheServersWorldUnasked) {
  enum class Key { Kept, Gone, Unknown };  // Unknown to the server, as a damaged file would hold it.
  struct Case {
    const char* name;
    Key key;
    bool keeps_account;
    bool removed = false;  // The preferences are gone, and not damaged.
  };
  const Case cases[] = {{"by the key", Key::Kept, true},
                        {"by the account", Key::Gone, true},
                        {"by the account, with a key that the server does not know", Key::Unknown, true},
                        {"by the key of a player never linked", Key::Kept, false},
                        {"by the key, with no preferences at all", Key::Kept, false, true}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Journey journey(Prepared());
    const fs::path data = journey.options.data_dir;
    journey.Play([](Driver& game) {
      WaitForHome(game);
      SetCoins(game, 4242);
      Quit(game);
    });
    const fs::path key = data / LoginKey::FILE_NAME;
    ASSERT_TRUE(fs::exists(key));
    EXPECT_EQ(fs::status(key).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    for (const char* name : {"preferences", "preferences.previous"}) {
      if (each.removed) {
        fs::remove(data / name);
      } else {
        pack::WriteFile(data / name, "junk");
      }
    }
    if (each.key == Key::Gone) fs::remove(key);
    if (each.key == Key::Unknown) pack::WriteFile(key, "0123456789abcdef0123456789abcdef\n");
    if (!each.keeps_account) fs::remove(data / "account_id");
    journey.Play([&](Driver& game) {
      const ServerProxy proxy;
      WaitForHome(game);
      EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), each.key == Key::Kept ? 0 : 1);
      EXPECT_FALSE(game.Find("WorldRecoverWindow"));
      EXPECT_FALSE(game.Find("InfoWindow"));
      EXPECT_EQ(G::PLAYER_ID(), 1u);
      EXPECT_EQ(Game::GetMoney(), 4242u);
      EXPECT_THAT(Log::GetHistory(), Not(HasSubstr(G::engine->player->string_id)));
      Quit(game);
    });
    for (const char* name : {"preferences.damaged-1", "preferences.previous.damaged-1"}) {
      if (!each.removed) EXPECT_EQ(pack::ReadFile(data / name), "junk") << name;
    }
    journey.Play([](Driver& game) {
      WaitForHome(game);
      EXPECT_EQ(Game::GetMoney(), 4242u);
      EXPECT_TRUE(Push(game)) << "No conflict with the server's copy";
    });
  }
}

// The login key and the world are in these files, so none is open to other users: not one that the game or its
// server writes into a folder that was there before, open to all, nor a folder that they make.
TEST(ServerJourney, EveryFileAndFolderOfTheGameAndItsServerIsItsOwnersAlone) {
  Journey journey(Prepared());
  const fs::path data = journey.options.data_dir;
  const std::set<fs::path> there_before = {data, data / server::StandIn::kFolder};
  for (const fs::path& folder : there_before) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms(0755));
  }
  const mode_t mask = umask(022);
  journey.Play([](Driver& game) {
    WaitForHome(game);
    SetCoins(game, 4242);
    EXPECT_TRUE(Push(game));
    Quit(game);
  });
  umask(mask);
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
    const fs::perms modes = entry.status().permissions();
    if (entry.is_regular_file()) {
      ++files;
      EXPECT_EQ(modes, fs::perms::owner_read | fs::perms::owner_write) << entry.path();
    } else if (entry.is_directory() && !there_before.contains(entry.path())) {
      EXPECT_EQ(modes, fs::perms::owner_all) << entry.path();
    }
  }
  EXPECT_GT(files, 10);
}

TEST(ServerJourney, ALinkThatFailsSaysSoAndTheGameStartsAsItWas) {
  RPC_RSP_SAVE_GPLUS taken;
  taken.error = RPC_RSP_SAVE_GPLUS::kAccountIsTaken;
  taken.old_player_id = 1234;
  const auto recovery = [&](EnumRpcError error) {
    return [&taken, error](ServerProxy& proxy) {
      proxy.Answer<RPC_SAVE_GPLUS>(taken);
      RPC_RSP_RESTORE_GAME_BY_PLR_ID answer;
      answer.error = error;
      proxy.Answer<RPC_RESTORE_GAME_BY_PLR_ID>(answer);
    };
  };
  struct Case {
    std::function<void(ServerProxy&)> answer;
    bool recover;
    std::string message;  // None for a banned player.
  };
  const Case cases[] = {
      {[](ServerProxy& proxy) { proxy.Break<RPC_SAVE_GPLUS>(ServerProxy::Fault::Drop); }, false, "Error code: 500"},
      {[&](ServerProxy& proxy) {
         proxy.Answer<RPC_SAVE_GPLUS>(taken);
         proxy.Break<RPC_RESTORE_GAME_BY_PLR_ID>(ServerProxy::Fault::Drop);
       },
       true, "Error code: 300"},
      {recovery(EnumRpcError::NOT_FOUND), true, "Error code: 400"},
      {recovery(EnumRpcError::BANNED), true, ""},
  };
  Journey journey(Prepared());
  journey.Play([](Driver& game) { WaitForHome(game); });
  for (const Case& each : cases) {
    journey.Play([&](Driver& game) {
      ServerProxy proxy;
      each.answer(proxy);
      if (each.recover) {
        game.Until("WorldRecoverWindow");
        game.Tap("btn_recover");
      }
      if (!each.message.empty()) {
        EXPECT_THAT(Message(game), EndsWith(each.message));
        EXPECT_EQ(Title(game), "Error");
        EXPECT_TRUE(game.Find("InfoWindow/panel/btn_close")) << "It can be closed";
      }
      WaitForHome(game);
      EXPECT_EQ(G::PLAYER_ID(), 1u) << each.message;
      EXPECT_EQ(proxy.Count<RPC_RESTORE_GAME_BY_PLR_ID>(), each.recover ? 1 : 0);
    });
  }
}

TEST(ServerJourney, AGrantIsPaidOnce) {
  Journey journey(Prepared());
  pack::WriteFile(ServerFolder(journey) / server::Gateway::kGrantsFile, R"(
- {id: 1, player: 1, stock: "@game/settings", amount: 1}
- {id: 2, player: 1, stock: "@stock/money", amount: 50}
- {id: 3, player: 2, stock: "@stock/money", amount: 1000}
- {id: 4, player: 1, stock: "@stock/money", amount: 20}
- {id: 5, player: 1, stock: "@stock/money", amount: 3000000000}
)");
  const auto check = [](Driver& game) {
    G::engine->pendings->Check();
    game.Wait(0.5f);
  };
  journey.Play([&](Driver& game) {
    ServerProxy proxy;
    RPC_RSP_APPLY_PENDING refusal;
    refusal.error = 1;
    proxy.Answer<RPC_APPLY_PENDING>(refusal);
    WaitForHome(game);
    SetCoins(game, 100);
    check(game);
    EXPECT_EQ(Game::GetMoney(), 120u);
    check(game);
    EXPECT_EQ(Game::GetMoney(), 170u);
    EXPECT_EQ(proxy.Count<RPC_APPLY_PENDING>(), 3) << "What cannot be paid must stay on the server";

    for (const auto& [shown, held_back] : {std::pair{"20", 70u}, {"50", 50u}}) {
      EXPECT_EQ(game.Text("StockPendingWindow/panel/content/amount"), shown);
      EXPECT_EQ(PendingStockUtil::GetAmount(G::engine->settings->money), held_back);
      game.Tap("btn_accept");
      game.Wait(0.5f);
    }
    EXPECT_EQ(PendingStockUtil::GetAmount(G::engine->settings->money), 0u);
  });
  journey.Play([&](Driver& game) {
    WaitForHome(game);
    check(game);
    EXPECT_EQ(Game::GetMoney(), 170u);
  });
}

TEST(ServerJourney, AGameAmongTheGrantsReplacesTheRunningOneAndAtHomeTheyAreAskedFor) {
  Driver game(Prepared());
  ServerProxy proxy;
  WaitForHome(game);
  RPC_RSP_GET_PENDINGS reply;
  reply.items.push_back({.id = 1, .proto_id = G::engine->settings->money, .amount = 1});
  DataGame& later = reply.state.emplace_back(GameState::data());
  CoinsRow(later).amount = 4242;
  ++later.version;
  proxy.Answer<RPC_GET_PENDINGS>(reply);
  G::engine->pendings->Check();
  game.Until([] { return Game::GetMoney() == 4242; }, "the other game");
  EXPECT_EQ(proxy.Count<RPC_APPLY_PENDING>(), 0);
  EXPECT_EQ(G::game->selected_room(), G::game->GetRoom(G::engine->player->location_id)) << "Not of the old game";

  game.Wait(35);
  EXPECT_EQ(proxy.Count<RPC_GET_PENDINGS>(), 2);
}

TEST(ServerJourney, ExceptionsAreReportedOnceInTenSecondsAndNotAtTheStart) {
  Driver game(Prepared());
  game.tolerates_exceptions = true;
  const test::LogCapture log;
  const auto fail = [&](const char* text) {
    Guarded([&] { Error::Throw(text); });
    game.Wait(3);
  };
  game.Until([] { return G::self.is_set(); });
  fail("early");
  WaitForHome(game);
  game.Until([] { return Time::real_time() > 10; });
  Log::Info(std::string(3000, 'x') + "latest");
  fail("first");
  fail("soon");
  game.Wait(5);
  fail("later");

  const std::string reports =
      pack::ReadFile(Service<Directories>().data() / server::StandIn::kFolder / "crashes.log").value();
  EXPECT_THAT(reports, testing::StartsWith("ver=1.1.9&uid=1&stack=first%0A%0A"));
  EXPECT_THAT(reports, HasSubstr("\nver=1.1.9&uid=1&stack=later%0A%0A"));
  EXPECT_EQ(std::ranges::count(reports, '\n'), 2);
  EXPECT_THAT(reports, HasSubstr(std::string(2000, 'x') + "latest"));
  EXPECT_THAT(reports, Not(HasSubstr(std::string(2048, 'x'))));
  EXPECT_THAT(Log::GetHistory(), AllOf(HasSubstr("log: early"), HasSubstr("log: soon"))) << "Unreported, but logged";
}

TEST(ServerJourney, ASlowCallIsRepeatedForAsLongAsThePlayerAsks) {
  Driver game(Prepared());
  ServerProxy proxy;
  WaitForHome(game);
  const auto wrapper = New<SlowRPCWrapper>(New<RoutineTimer>(5));
  for (const auto& [button, outcome] :
       {std::pair{"btn_ok", RPCInvokationStatus::OK}, {"InfoWindow/panel/btn_close", RPCInvokationStatus::LEAVE}}) {
    proxy.Refuse<RPC_GET_TIME>(EnumServerError::GENERIC);
    const auto progress = SlowRPCWrapper::NewCallSpec<RPC_GET_TIME>(nullptr);
    const RoutineHandle call = G::self->StartRoutine(wrapper->Call(progress));
    game.Tap(button);
    game.Until([&] { return !call.is_running(); });
    EXPECT_EQ(progress->state, outcome);
    EXPECT_EQ(progress->rpc->rsp.time_stamp > 0, progress->IsOK());
    // Every attempt gave its call object back, though an answered one is not handed out again in this frame.
    EXPECT_EQ(Immortal<ObjPool>().CountUsed(), 0);
    const auto next = MetaPool::Reuse<RPC_GET_TIME>();
    if (progress->IsOK()) EXPECT_NE(next.get(), progress->rpc.get());
    MetaPool::Release(next, /*one_frame_delay=*/false);
  }
}

}  // namespace
}  // namespace mochi
