// Answers the running game's login with arbitrary bytes, where the game takes the answer in: the transport reads it,
// and the session that it gives is the one that every later call carries, or the login asks again, or, for a server
// that knows no player of the key, the game plays on as the same player without a session (and at a second such start
// in a row becomes a new player of it with its own world). Whatever the answer, the game neither hangs nor stalls,
// keeps its stocks and, unless it became a new player, its key, ends with a session or plays on without one as the
// player it was, and loads again from its save.
// A reply of the stand-in server makes a good seed (tests/fuzz/seeds/fuzz_login_answer).

#include <cstdlib>
#include <map>

#include "app/rpc/rpc_manager.h"
#include "app/save/player.h"
#include "fuzz/running_game.h"

using namespace mochi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::RunningGame game;

  const std::map<std::string_view, uint32_t> before = game.AmountsOfTheStocksThatNoClockFills();
  const std::string key = G::engine->player->string_id;
  const size_t new_players = game.calls_of(RPC_CREATE_PLAYER::kCode);
  game.AnswerNext(RPC_LOGIN::kCode, std::string(reinterpret_cast<const char*>(data), size));
  G::self->StartRoutine(G::self->rpc->GetSessionTicketRetry(key));
  game.Settle();

  if (game.AmountsOfTheStocksThatNoClockFills() != before) std::abort();
  if (game.calls_of(RPC_CREATE_PLAYER::kCode) == new_players && G::engine->player->string_id != key) std::abort();
  const bool plays_on = G::self->rpc->plays_without_a_session() && G::engine->player->string_id == key;
  if (G::self->rpc->ticket().empty() != plays_on) std::abort();
  game.CheckTheSaveLoads();
  return 0;
}
