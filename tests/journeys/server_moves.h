// What the server journeys do to a running game: wait by the clock, answer its message box, push the world, and read
// the coins of the running game and of its saved copy.
#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "app/g.h"
#include "app/rpc/rpc_manager.h"
#include "app/save/game_state.h"
#include "app/stocks/stock_util.h"
#include "config/store/configs.h"
#include "core/text/format.h"
#include "drive/driver.h"
#include "engine/services/application.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "support/server_proxy.h"

namespace test {

// A stalled call takes the game's own time to give up, so these waits go by the clock, with frames at about their pace.
inline void Await(drive::Driver& game, const std::function<bool()>& condition, std::string_view what) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + ServerProxy::kStall + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline || engine::Application::quit_requested())
      throw std::runtime_error(mochi::Format("Timed out waiting for {0}", what));
    game.Step();
    std::this_thread::sleep_for(10ms);
  }
}

inline std::string Message(drive::Driver& game) {
  Await(game, [&] { return static_cast<bool>(game.Find("InfoWindow/panel/content/description")); }, "a message");
  return game.Text("InfoWindow/panel/content/description");
}

inline void PressOk(drive::Driver& game) {
  const drive::Driver::ObjectRef box = game.Get("InfoWindow");
  game.Tap("InfoWindow/panel/content/btn_ok");
  Await(game, [&] { return !box; }, "the box to close");
}

inline mochi::RoutineHandle StartPush(std::shared_ptr<mochi::ErrorStatus> status) {
  return mochi::G::self->StartRoutine(mochi::G::self->rpc->SaveWorld(std::move(status)));
}

// Gives whether the server took the world.
inline bool Push(drive::Driver& game) {
  const auto status = std::make_shared<mochi::ErrorStatus>();
  const mochi::RoutineHandle push = StartPush(status);
  Await(game, [&] { return !push.is_running(); }, "the push");
  return status->IsOk();
}

inline uint32_t Coins() { return mochi::StockUtil::GetAmount("@stock/money"); }

inline void SetCoins(drive::Driver& game, uint32_t amount) {
  mochi::StockUtil::SetStock("@stock/money", amount);
  game.Step();
}

// The saved game as a start would read it, or 0 when it does not read whole.
inline uint32_t StoredCoins() {
  mochi::DataGame stored;
  const std::string text = engine::Service<engine::Preferences>().GetString("data");
  if (text.empty() || mochi::GameState::Decode(text, stored) != mochi::GameState::Decoded::Whole) return 0;
  const auto coins =
      std::ranges::find(stored.world.stocks, mochi::Configs::ID("@stock/money"), &mochi::DataStock::proto_id);
  return coins == stored.world.stocks.end() ? 0 : coins->amount;
}

}  // namespace test
