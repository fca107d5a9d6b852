// A save and its push to the built-in server, with each step of each of their writes failing in turn as a full or
// broken disk fails it, once or from then on: the preferences and the server's player file each hold the old game or
// the new one whole, and once the disk is sound the next save and push hold the newest, and so does the next start.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

#include "app/g.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "config/store/configs.h"
#include "data/saved/data_game.h"
#include "desktop/services/file_preferences.h"
#include "drive/prepared_game.h"
#include "engine/services/directories.h"
#include "engine/services/files.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "server/gateway.h"
#include "server/player_store.h"
#include "server/stand_in.h"
#include "support/journey.h"
#include "support/temp_dir.h"

namespace mochi {
namespace {

namespace fs = std::filesystem;
using drive::Driver;
using testing::AnyOf;
using testing::Eq;

uint32_t CoinsOf(const DataWorld& world) {
  const auto coins = std::ranges::find(world.stocks, Configs::ID("@stock/money"), &DataStock::proto_id);
  return coins == world.stocks.end() ? 0 : coins->amount;
}

fs::path Data() { return Service<Directories>().data(); }

// What a start would read from the game's own files if the game were killed now; 0 when nothing reads whole.
uint32_t LocalCoinsOnDisk() {
  const test::TempDir copy;
  for (const char* name : {"preferences", "preferences.previous"}) {
    if (fs::exists(Data() / name)) fs::copy_file(Data() / name, copy / name);
  }
  DataGame stored;
  const std::string text = desktop::FilePreferences(copy / "preferences").GetString("data");
  return GameState::Decode(text, stored) == GameState::Decoded::Whole ? CoinsOf(stored.world) : 0;
}

// The same of the server's player file.
uint32_t ServerCoinsOnDisk() {
  const test::TempDir copy;
  fs::copy(Data() / server::StandIn::kFolder / server::Gateway::kPlayersFolder, copy.path());
  const server::PlayerStore store(copy.path());
  const server::Player* player = store.FindById(G::PLAYER_ID());
  return player ? CoinsOf(player->game.world) : 0;
}

// Saves and pushes a game with this many coins; gives whether the server took it.
bool SaveAndPush(Driver& game, uint32_t coins) {
  StockUtil::SetStock("@stock/money", coins);
  game.Step();
  Service<Preferences>().Flush();
  const auto status = std::make_shared<ErrorStatus>();
  const RoutineHandle push = G::self->StartRoutine(G::self->rpc->SaveWorld(status));
  game.Until([&] { return !push.is_running(); }, "the push");
  return status->IsOk();
}

// The steps of a save and push on a sound disk, or -1 when the server did not take it.
int CountedSaveAndPush(Driver& game, uint32_t coins) {
  const engine::FileFaults count({.nth = 0, .under = Data()});
  return SaveAndPush(game, coins) ? count.steps() : -1;
}

TEST(SaveFaultWalk, EveryStepOfASaveAndItsPushLeavesOldOrNewAndIsMadeGood) {
  test::Journey journey({.prepared = true});
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    uint32_t coins = 100;
    ASSERT_TRUE(SaveAndPush(game, coins));
    // The game pushes on its own as well, when its clock says so, and the waits for the server move that clock on by
    // as many frames as the machine takes: one such push is made to fall within the count, so that the walk cannot
    // lean on a count of the test's own steps alone.
    game.Wait(GameState::PERIOD_REMOTE_SYNC_SEC);
    const int counted = CountedSaveAndPush(game, ++coins);
    ASSERT_GE(counted, 20) << "The preferences twice, and the player file with its previous copy";
    int fewest = counted;
    for (const int error : {ENOSPC, EDQUOT, EIO, EROFS}) {
      for (const bool from_then_on : {false, true}) {
        // A run may hold such a push besides the test's own, so the walk goes on until a run ends short of its fault,
        // which only a run past every step of a save and push may do.
        for (int nth = 1;; ++nth) {
          ASSERT_LE(nth, 2 * counted) << "Each save and push makes about as many steps as the first";
          SCOPED_TRACE(
              ::fmt::format("step {} fails with {}{}", nth, strerror(error), from_then_on ? " from then on" : ""));
          const uint32_t before = coins, after = ++coins;
          bool fired = false;
          {
            const engine::FileFaults fault({.nth = nth, .error = error, .from_then_on = from_then_on, .under = Data()});
            SaveAndPush(game, after);
            fired = fault.fired();
            EXPECT_THAT(LocalCoinsOnDisk(), AnyOf(Eq(before), Eq(after)));
            EXPECT_THAT(ServerCoinsOnDisk(), AnyOf(Eq(before), Eq(after)));
          }
          const int steps = CountedSaveAndPush(game, ++coins);
          ASSERT_GE(steps, 0) << "Once the disk takes it";
          EXPECT_EQ(LocalCoinsOnDisk(), coins);
          EXPECT_EQ(ServerCoinsOnDisk(), coins);
          fewest = std::min(fewest, steps);
          if (!fired) {
            EXPECT_GT(nth, fewest) << "A save and push on a sound disk made only " << fewest << " steps";
            break;
          }
        }
      }
    }
    journey.Remember("coins", std::to_string(coins));
  });
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(StockUtil::GetAmount("@stock/money"), std::stoul(journey.Recall("coins")));
    EXPECT_TRUE(SaveAndPush(game, 1)) << "No conflict with the server's copy";
  });
}

}  // namespace
}  // namespace mochi
