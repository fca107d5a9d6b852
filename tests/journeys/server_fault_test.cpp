// The game against a server that stalls, drops the connection or answers rubbish: at start-up, on a push, and while it
// fetches the server's world. Each fault says so in a window or a log line, the game plays on, its saved game stays
// good, and once the server is sound again the next push gets through.
#include <gmock/gmock.h>

#include <thread>

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "config/store/configs.h"
#include "drive/prepared_game.h"
#include "engine/services/application.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "support/journey.h"
#include "support/log_capture.h"
#include "support/server_proxy.h"

namespace mochi {
namespace {

using drive::Driver;
using test::ServerProxy;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using Fault = ServerProxy::Fault;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A stalled call takes the game's own time to give up, so these waits go by the clock, with frames at about their pace.
void Await(Driver& game, const std::function<bool()>& condition, std::string_view what) {
  const Clock::time_point deadline = Clock::now() + ServerProxy::kStall + 10s;
  while (!condition()) {
    if (Clock::now() > deadline || Application::quit_requested())
      throw std::runtime_error(Format("Timed out waiting for {0}", what));
    game.Step();
    std::this_thread::sleep_for(10ms);
  }
}

std::string Message(Driver& game) {
  Await(game, [&] { return static_cast<bool>(game.Find("InfoWindow/panel/content/description")); }, "a message");
  return game.Text("InfoWindow/panel/content/description");
}

void PressOk(Driver& game) {
  const Driver::ObjectRef box = game.Get("InfoWindow");
  game.Tap("InfoWindow/panel/content/btn_ok");
  Await(game, [&] { return !box; }, "the box to close");
}

RoutineHandle StartPush(std::shared_ptr<ErrorStatus> status) {
  return G::self->StartRoutine(G::self->rpc->SaveWorld(std::move(status)));
}

// Gives whether the server took the world.
bool Push(Driver& game) {
  const auto status = std::make_shared<ErrorStatus>();
  const RoutineHandle push = StartPush(status);
  Await(game, [&] { return !push.is_running(); }, "the push");
  return status->IsOk();
}

uint32_t Coins() { return StockUtil::GetAmount("@stock/money"); }

void SetCoins(Driver& game, uint32_t amount) {
  StockUtil::SetStock("@stock/money", amount);
  game.Step();
}

// The saved game as a start would read it, or 0 when it does not read whole.
uint32_t StoredCoins() {
  DataGame stored;
  const std::string text = Service<Preferences>().GetString("data");
  if (text.empty() || GameState::Decode(text, stored) != GameState::Decoded::Whole) return 0;
  const auto coins = std::ranges::find(stored.world.stocks, Configs::ID("@stock/money"), &DataStock::proto_id);
  return coins == stored.world.stocks.end() ? 0 : coins->amount;
}

enum class Moment { StartUp, Push, Fetch };

struct Case {
  Fault fault;
  Moment moment;
};

std::string Name(const testing::TestParamInfo<Case>& info) {
  constexpr const char* kFaults[] = {"Stall", "Drop", "Rubbish"};
  constexpr const char* kMoments[] = {"AtStartUp", "OnAPush", "OnFetchingAGame"};
  return std::string(kFaults[static_cast<int>(info.param.fault)]) + kMoments[static_cast<int>(info.param.moment)];
}

// What the failed call says of itself.
const char* Reason(Fault fault) { return fault == Fault::Rubbish ? "failed to parse header" : "NET_ERROR"; }

class FaultyServerJourney : public testing::TestWithParam<Case> {};

// The window of a start-up call that failed, and a start once the server answers. The run before saved 5 coins.
void AtStartUp(Driver& game, ServerProxy& proxy, Fault fault) {
  proxy.Break<RPC_SYS_INFO>(fault);
  EXPECT_THAT(Message(game),
              HasSubstr("Could not sync with server. Check network connection and try again. Error code: 90"));
  EXPECT_EQ(StoredCoins(), 5u) << "The game of the run before";
  proxy.Mend();
  PressOk(game);
  drive::WaitForHome(game);
}

// A log line, no window, and play goes on.
void OnAPush(Driver& game, ServerProxy& proxy, Fault fault) {
  drive::WaitForHome(game);
  SetCoins(game, 5);
  proxy.Break<RPC_SAVE_WORLD>(fault);
  {
    const test::LogCapture log;
    EXPECT_FALSE(Push(game));
    proxy.Break<RPC_SAVE_WORLD>(Fault::Drop);  // Quicker than a second stall.
    EXPECT_FALSE(Push(game));
    EXPECT_EQ(std::ranges::count_if(log.warnings, testing::Matches(HasSubstr("Can't push the world to the server"))), 1)
        << "Once, not at every push";
    EXPECT_THAT(log.warnings, Contains(AllOf(HasSubstr("Can't push the world"), HasSubstr(Reason(fault)))));
  }
  EXPECT_FALSE(game.Find("InfoWindow"));
  SetCoins(game, 6);
  EXPECT_EQ(StoredCoins(), 6u);
  proxy.Mend();
  const test::LogCapture log;
  EXPECT_TRUE(Push(game));
  EXPECT_THAT(log.lines, Contains(HasSubstr("The world is pushed to the server again")));
}

// A conflict, whose fetch of the server's world fails behind its retry window until the server answers.
void OnFetchingAGame(Driver& game, ServerProxy& proxy, Fault fault) {
  drive::WaitForHome(game);
  SetCoins(game, 5);
  ASSERT_TRUE(Push(game));
  SetCoins(game, 6);
  RPC_RSP_SAVE_WORLD conflict;
  conflict.error = EnumRpcError::VERSION_MISMATCH;
  proxy.Answer<RPC_SAVE_WORLD>(conflict);
  proxy.Break<RPC_RESTORE_WORLD>(fault);
  const auto status = std::make_shared<ErrorStatus>();
  const RoutineHandle push = StartPush(status);
  EXPECT_THAT(Message(game), HasSubstr("Couldn't retrieve save data(1). Check network settings and try again."));
  EXPECT_EQ(StoredCoins(), 6u) << "The local game until the server's replaces it";
  proxy.Mend();
  PressOk(game);
  Await(game, [&] { return !push.is_running(); }, "the conflict's end");
  drive::WaitForHome(game);
  EXPECT_EQ(Coins(), 5u) << "The server's world";
}

TEST_P(FaultyServerJourney, SaysSoPlaysOnAndPushesOnceTheServerIsSound) {
  const auto [fault, moment] = GetParam();
  test::Journey journey({.prepared = true});
  if (moment == Moment::StartUp) {
    journey.Play([](Driver& game) {
      drive::WaitForHome(game);
      SetCoins(game, 5);
    });
  }
  journey.Play([&](Driver& game) {
    ServerProxy proxy;
    switch (moment) {
      case Moment::StartUp: AtStartUp(game, proxy, fault); break;
      case Moment::Push: OnAPush(game, proxy, fault); break;
      case Moment::Fetch: OnFetchingAGame(game, proxy, fault); break;
    }
    SetCoins(game, 7);
    EXPECT_TRUE(Push(game));
    EXPECT_EQ(StoredCoins(), 7u);
  });
  journey.Play([&](Driver& game) {
    drive::WaitForHome(game);
    EXPECT_EQ(Coins(), 7u);
    EXPECT_TRUE(Push(game)) << "No conflict with the server's copy";
  });
}

std::vector<Case> EveryCase() {
  std::vector<Case> cases;
  for (const Moment moment : {Moment::StartUp, Moment::Push, Moment::Fetch}) {
    for (const Fault fault : {Fault::Stall, Fault::Drop, Fault::Rubbish}) cases.push_back({fault, moment});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(, FaultyServerJourney, testing::ValuesIn(EveryCase()), Name);

}  // namespace
}  // namespace mochi
