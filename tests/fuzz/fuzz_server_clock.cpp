// Answers the running game's ask for the server's time with arbitrary bytes, where the game takes it in at home: the
// transport reads them, and the clock that lives, offers, daily quests and the cat's needs count by moves to the
// stamp, a jump of any size either way. The game then plays on a while. Whatever the stamp, the game neither hangs
// nor stalls, the stocks that no clock fills stay as they were and none wraps or falls, and the game loads again from
// its save. The clock is set back to the game's own before the next input.
// A reply of the stand-in server makes a good seed (tests/fuzz/seeds/fuzz_server_clock).

#include <cstdlib>
#include <map>

#include "app/rpc/rpc_manager.h"
#include "app/server_clock.h"
#include "app/stocks/stock_util.h"
#include "fuzz/running_game.h"

namespace {

using namespace mochi;

constexpr std::string_view kLives = "@stock/lives";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::RunningGame game;
  static const double own_offset = G::time_stamp() - Ticklane::Uptime();

  const std::map<std::string_view, uint32_t> before = game.AmountsOfTheStocksThatNoClockFills();
  const uint32_t lives = StockUtil::GetAmount(kLives);
  game.AnswerNext(RPC_GET_TIME::kCode, std::string(reinterpret_cast<const char*>(data), size));
  G::self->StartRoutine(G::self->rpc->SyncTime());
  game.Settle();
  game.driver().Wait(1);
  game.Settle();

  if (game.AmountsOfTheStocksThatNoClockFills() != before) std::abort();
  if (StockUtil::GetAmount(kLives) < lives) std::abort();  // The clock takes no lives.
  game.CheckTheSaveLoads();

  G::self->SetServerTime(own_offset + Ticklane::Uptime());
  game.Settle();
  return 0;
}
