// Answers the running game's link of the account that the player signed in with by arbitrary bytes, where the game
// takes the answer in: the transport reads it, and the account is linked, or another player's, when the player is asked
// which game to keep and keeps their own, so that the account is linked to it, answered soundly. Whatever the answer,
// the game neither hangs nor stalls, fetches no other game, keeps the player's stocks, key and session, and loads again
// from its save.
// The stand-in server's replies make good seeds (tests/fuzz/seeds/fuzz_account_link).

#include <map>

#include "app/rpc/rpc_manager.h"
#include "app/save/player.h"
#include "fuzz/running_game.h"

using namespace mochi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::RunningGame game;
  const std::map<std::string_view, uint32_t> before = game.AmountsOfTheStocksThatNoClockFills();
  const size_t replacements = game.replacements();
  const size_t fetches = game.calls_of(RPC_RESTORE_GAME_BY_PLR_ID::kCode);
  const std::string ticket = G::self->rpc->ticket();
  game.AnswerNext(RPC_SAVE_GPLUS::kCode, std::string(reinterpret_cast<const char*>(data), size));
  G::self->StartRoutine(G::self->rpc->SaveGameService("the account", /*force=*/false, /*show_conn_error=*/true));
  game.Settle();

  if (game.replacements() != replacements || game.calls_of(RPC_RESTORE_GAME_BY_PLR_ID::kCode) != fetches)
    game.Fail("Another game was fetched");
  if (game.AmountsOfTheStocksThatNoClockFills() != before) game.Fail("The stocks changed");
  if (G::engine->player->string_id != game.own_key()) game.Fail("The player's key changed");
  if (G::self->rpc->ticket() != ticket) game.Fail("The session changed");
  game.CheckTheSaveLoads();
  return 0;
}
