// A server that lies about what it holds of the player: who the player is, which version of the world it stores, which
// grants it has confirmed, and whether the world that it sends can be taken. The device's game is never split or lost
// for it, and the lie costs nothing once the server tells the truth again.
#include <gmock/gmock.h>

#include "app/engine.h"
#include "app/g.h"
#include "app/pendings/pendings.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/game_state.h"
#include "app/save/login_key.h"
#include "app/save/player.h"
#include "config/store/configs.h"
#include "data/rpc/calls.h"
#include "drive/prepared_game.h"
#include "journeys/server_moves.h"
#include "server/gateway.h"
#include "server/player_store.h"
#include "server/stand_in.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/server_proxy.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

namespace fs = std::filesystem;
using drive::Driver;
using test::Journey;
using test::ServerProxy;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

desktop::Options Prepared() { return {.prepared = true}; }

fs::path Players(const Journey& journey) {
  return journey.options.data_dir / server::StandIn::kFolder / server::Gateway::kPlayersFolder;
}

// The coins of the world that the stand-in stores for the player of the key.
uint32_t ServersCoins(const Journey& journey, const std::string& key) {
  server::PlayerStore players(Players(journey));
  const server::Player* player = players.FindByKey(key);
  if (!player) return 0;
  const auto& stocks = player->game.world.stocks;
  const auto coins = std::ranges::find(stocks, Configs::ID("@stock/money"), &DataStock::proto_id);
  return coins == stocks.end() ? 0 : coins->amount;
}

// A first start that the server knows, with 5 coins pushed; remembers the key.
void AKnownPlayer(Journey& journey) {
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    test::SetCoins(game, 5);
    ASSERT_TRUE(test::Push(game));
    journey.Remember("key", G::engine->player->string_id);
  });
}

// A start at home through a proxy of the stand-in.
void AtHome(Journey& journey, const std::function<void(Driver&, ServerProxy&)>& run) {
  journey.Play([&](Driver& game) {
    ServerProxy proxy;
    drive::WaitForHome(game);
    run(game, proxy);
  });
}

void ExpectsNoConflictWindow(Driver& game) {
  game.Step(30);
  EXPECT_FALSE(game.Find("WorldRecoverWindow"));
}

// A start that the server knows as the first player of the journey, with nothing to tell, and the coins played last.
void PlaysAsTheFirstPlayer(Driver& game, const Journey& journey, uint32_t coins) {
  drive::WaitForHome(game);
  ExpectsNoConflictWindow(game);
  EXPECT_FALSE(game.Find("InfoWindow"));
  EXPECT_EQ(G::PLAYER_ID(), 1u);
  EXPECT_EQ(G::engine->player->string_id, journey.Recall("key"));
  EXPECT_EQ(LoginKey::Read(), journey.Recall("key"));
  EXPECT_EQ(test::Coins(), coins);
}

// A start whose login is refused plays the device's game as it is, the same player, and tells so; it pushes nothing,
// as it has no session.
void PlaysOnAsThePlayerItIs(Driver& game, const Journey& journey, uint32_t coins) {
  EXPECT_THAT(test::Message(game), HasSubstr("The server does not know this game's player at this start"));
  test::PressOk(game);
  drive::WaitForHome(game);
  EXPECT_EQ(G::engine->player->string_id, journey.Recall("key"));
  EXPECT_EQ(LoginKey::Read(), journey.Recall("key"));
  test::SetCoins(game, coins);
  EXPECT_FALSE(test::Push(game));
  ExpectsNoConflictWindow(game);
}

// One refused login is no proof that the server forgot the player: the device keeps its player, and the next start,
// against a server that knows it, plays and pushes as that player, with what was played meanwhile.
TEST(LyingServerState, OneRefusedLoginKeepsThePlayer) {
  Journey journey(Prepared());
  AKnownPlayer(journey);
  journey.Play([&](Driver& game) {
    ServerProxy proxy;
    proxy.Refuse<RPC_LOGIN>(EnumServerError::BAD_AUTH);
    PlaysOnAsThePlayerItIs(game, journey, 6);
    EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 0);
  });
  journey.Play([&](Driver& game) {
    const ServerProxy proxy;
    PlaysAsTheFirstPlayer(game, journey, 6);
    EXPECT_TRUE(test::Push(game));
    EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 0);
  });
  EXPECT_EQ(ServersCoins(journey, journey.Recall("key")), 6u);
}

// The start without a session says so in the player's language, over the home.
TEST(LyingServerState, ARefusedLoginIsToldInThePlayersLanguage) {
  const std::pair<const char*, const char*> languages[] = {
      {"en", "The server does not know this game's player at this start"},
      {"ru", "Сервер сейчас не узнаёт игрока этой игры"},
  };
  for (const auto& [language, text] : languages) {
    Journey journey({.language = language, .prepared = true});
    AKnownPlayer(journey);
    journey.Play([&](Driver& game) {
      ServerProxy proxy;
      proxy.Refuse<RPC_LOGIN>(EnumServerError::BAD_AUTH);
      EXPECT_THAT(test::Message(game), HasSubstr(text));
      if (const char* folder = std::getenv("MOCHI_WINDOW_SHOTS")) {
        game.Wait(0.5f);
        game.Shot(fs::path(folder) / Format("RefusedLogin.{0}.png", language));
      }
      test::PressOk(game);
    });
  }
}

// A server that lost the player says so at two starts in a row: the second makes the game a new player, with its own
// world, and keeps the key it had; once the server knows that key again, the game is that player again, with the world
// played since.
TEST(LyingServerState, APlayerLostAndFoundAgainComesBackWhole) {
  Journey journey(Prepared());
  AKnownPlayer(journey);
  const fs::path kept = journey.options.data_dir / "players-kept";
  fs::copy(Players(journey), kept);
  fs::remove_all(Players(journey));
  fs::create_directories(Players(journey));

  journey.Play([&](Driver& game) { PlaysOnAsThePlayerItIs(game, journey, 6); });
  journey.Play([&](Driver& game) {
    const ServerProxy proxy;
    const test::LogCapture log;
    drive::WaitForHome(game);
    EXPECT_FALSE(game.Find("InfoWindow"));
    EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 1);
    game.Until([&] { return proxy.Count<RPC_SAVE_WORLD>() > 0; }, "the push at once");
    EXPECT_THAT(log.warnings, Contains(HasSubstr("The server knows no player of this game's key")));
    EXPECT_NE(G::engine->player->string_id, journey.Recall("key"));
    journey.Remember("new key", G::engine->player->string_id);
    test::SetCoins(game, 7);
    EXPECT_TRUE(test::Push(game));
  });
  EXPECT_EQ(ServersCoins(journey, journey.Recall("new key")), 7u);
  journey.Play([&](Driver& game) {
    const ServerProxy proxy;
    drive::WaitForHome(game);
    EXPECT_EQ(proxy.Count<RPC_CREATE_PLAYER>(), 0);
    EXPECT_EQ(G::engine->player->string_id, journey.Recall("new key"));
    test::SetCoins(game, 8);
    EXPECT_TRUE(test::Push(game));
  });

  // The server gets its lost player back.
  for (const fs::directory_entry& file : fs::directory_iterator(kept))
    fs::copy(file.path(), Players(journey) / file.path().filename(), fs::copy_options::overwrite_existing);
  journey.Play([&](Driver& game) {
    const ServerProxy proxy;
    PlaysAsTheFirstPlayer(game, journey, 8);
    game.Until([&] { return proxy.Count<RPC_SAVE_WORLD>() > 0; }, "the push at once");
    EXPECT_TRUE(test::Push(game));
  });
  EXPECT_EQ(ServersCoins(journey, journey.Recall("key")), 8u);
}

// Pushes answered with a version that no push could follow, the server's copy of each taken all the same, and a
// restart against an honest server: the restart's play is kept, as the game took none of those versions.
TEST(LyingServerState, PushesAnsweredWithAVersionThatCannotBeKeepTheRestartsPlay) {
  struct Case {
    const char* name;
    std::function<void(RPC_RSP_SAVE_WORLD&, uint32_t pushed_against)> lie;
  };
  const Case cases[] = {
      {"version 0", [](auto& answer, uint32_t) { answer.version = 0; }},
      {"the version pushed against", [](auto& answer, uint32_t against) { answer.version = against; }},
      {"the last version", [](auto& answer, uint32_t) { answer.version = kTopVersion; }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Journey journey(Prepared());
    AKnownPlayer(journey);
    AtHome(journey, [&](Driver& game, ServerProxy& proxy) {
      const uint32_t against = G::self->rpc->remote_state_version();
      proxy.Edit<RPC_SAVE_WORLD>([&](RPC_RSP_SAVE_WORLD& answer) { each.lie(answer, against); });
      for (const uint32_t coins : {4999u, 4998u, 4997u, 4996u}) {
        test::SetCoins(game, coins);
        EXPECT_FALSE(test::Push(game));
      }
      EXPECT_GT(G::self->rpc->remote_state_version(), against) << "Taken by the conflicts, of the game's own pushes";
    });
    journey.Play([&](Driver& game) {
      const test::LogCapture log;
      drive::WaitForHome(game);
      test::SetCoins(game, 3001);
      test::Push(game);
      test::SetCoins(game, 3002);
      EXPECT_TRUE(test::Push(game));
      game.Step(10);
      EXPECT_EQ(test::Coins(), 3002u);
      EXPECT_THAT(Log::GetHistory(), Not(HasSubstr("takes the place of the running game")));
    });
    EXPECT_EQ(ServersCoins(journey, journey.Recall("key")), 3002u);
  }
}

// A world fetched after a conflict whose version no push could follow is no answer: the fetch waits behind its Retry,
// and the honest world that comes then is judged as any other.
TEST(LyingServerState, AWorldOfTheTopVersionIsNotTaken) {
  Driver game(Prepared());
  ServerProxy proxy;
  drive::WaitForHome(game);
  test::SetCoins(game, 5);
  ASSERT_TRUE(test::Push(game));
  proxy.Edit<RPC_RESTORE_WORLD>([](RPC_RSP_RESTORE_WORLD& answer) {
    answer.state.version = kTopVersion;
    for (DataStock& stock : answer.state.world.stocks) stock.amount = 9;
  });
  RPC_RSP_SAVE_WORLD conflict;
  conflict.error = EnumRpcError::VERSION_MISMATCH;
  proxy.Answer<RPC_SAVE_WORLD>(conflict);
  const RoutineHandle push = test::StartPush(std::make_shared<ErrorStatus>());
  EXPECT_THAT(test::Message(game), HasSubstr("Couldn't retrieve save data(1)"));
  proxy.Mend();
  test::PressOk(game);
  test::Await(game, [&] { return !push.is_running(); }, "the conflict's end");
  EXPECT_EQ(test::Coins(), 5u);
  EXPECT_LT(G::self->rpc->remote_state_version(), kTopVersion);
  test::SetCoins(game, 6);
  EXPECT_TRUE(test::Push(game));
}

// The stand-in has no version after its last, and refuses a push that would need one, where it gave 0 before: the
// versions that it gave stay its own, and a push against what it holds is taken after it.
TEST(LyingServerState, TheStandInRefusesAPushPastItsLastVersion) {
  Driver game(Prepared());
  drive::WaitForHome(game);
  ASSERT_TRUE(test::Push(game));
  const uint32_t held = G::self->rpc->remote_state_version();
  for (const uint32_t against : {kTopVersion - 1, kTopVersion}) {
    SCOPED_TRACE(against);
    const test::LogCapture log;
    G::self->rpc->SetRemoteStateVersion(against);
    EXPECT_FALSE(test::Push(game));
    EXPECT_THAT(log.warnings, Contains(HasSubstr("The server has no version after its last")));
  }
  G::self->rpc->SetRemoteStateVersion(held);
  EXPECT_TRUE(test::Push(game));
  EXPECT_EQ(G::self->rpc->remote_state_version(), held + 1);
}

// A server that confirms a grant and lists it again has it paid once, over two starts.
TEST(LyingServerState, AGrantConfirmedAndListedAgainIsPaidOnce) {
  Journey journey(Prepared());
  AKnownPlayer(journey);
  const auto ask = [](Driver& game, ServerProxy& proxy) {
    proxy.Edit<RPC_GET_PENDINGS>([](RPC_RSP_GET_PENDINGS& answer) {
      answer.items.push_back({.id = 1001, .proto_id = Configs::ID("@stock/money"), .amount = 7});
    });
    proxy.Edit<RPC_APPLY_PENDING>([](RPC_RSP_APPLY_PENDING& answer) { answer.error = 0; });
    drive::WaitForHome(game);
    for (int time = 0; time < 2; ++time) {
      G::engine->pendings->Check();
      game.Wait(3);
      while (const auto shown = G::windows->FindWindowByName("StockPendingWindow")) {
        shown->Close();
        game.Wait(1);
      }
    }
  };
  journey.Play([&](Driver& game) {
    ServerProxy proxy;
    ask(game, proxy);
    EXPECT_EQ(test::Coins(), 12u);
    EXPECT_EQ(proxy.Count<RPC_APPLY_PENDING>(), 1);
  });
  journey.Play([&](Driver& game) {
    ServerProxy proxy;
    ask(game, proxy);
    EXPECT_EQ(test::Coins(), 12u);
    EXPECT_EQ(proxy.Count<RPC_APPLY_PENDING>(), 0);
  });
}

// After a world that is refused, or is not newer, the player's game goes on being pushed, and the server holds it.
TEST(LyingServerState, ARefusedWorldIsFollowedByAPushOfThePlayersGame) {
  struct Case {
    const char* name;
    std::function<void(RPC_RSP_RESTORE_WORLD&)> lie;
    bool told;
  };
  const Case cases[] = {
      {"another player's",
       [](auto& answer) {
         ++answer.state.version;
         answer.state.world.player.ext_id = "another player's key";
       },
       true},
      {"of version 0", [](auto& answer) { answer.state.version = 0; }, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Journey journey(Prepared());
    AKnownPlayer(journey);
    AtHome(journey, [&](Driver& game, ServerProxy& proxy) {
      proxy.Edit<RPC_RESTORE_WORLD>(each.lie);
      RPC_RSP_SAVE_WORLD conflict;
      conflict.error = EnumRpcError::VERSION_MISMATCH;
      proxy.Answer<RPC_SAVE_WORLD>(conflict);
      EXPECT_FALSE(test::Push(game));
      EXPECT_EQ(proxy.Count<RPC_RESTORE_WORLD>(), 1);
      if (each.told) test::PressOk(game);
      proxy.Mend();
      for (const uint32_t coins : {6u, 7u}) {
        test::SetCoins(game, coins);
        EXPECT_TRUE(test::Push(game));
      }
      EXPECT_EQ(test::Coins(), 7u);
    });
    EXPECT_EQ(ServersCoins(journey, journey.Recall("key")), 7u);
  }
}

}  // namespace
}  // namespace mochi
