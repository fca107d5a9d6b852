// Answers the running game's ask to be made a new player with arbitrary bytes, where the game takes the answer in: the
// server has forgotten the player (it knew no player of the key at this start and the one before), so the game asks it
// for a new player with its own world, reads the answer through the transport, and asks again, answered soundly, while
// the answer gives no player. Whatever the answer, the game neither hangs nor stalls and keeps its stocks; the player's
// key is the one it had, or the new player's, which is never empty, holds no blank or control character, and is the key
// kept beside the save; the game ends with a session and loads again from its save. The next input starts from the
// player's own game and key. The stand-in server's reply makes a good seed (tests/fuzz/seeds/fuzz_new_player).

#include <map>

#include "app/rpc/rpc_manager.h"
#include "app/save/login_key.h"
#include "app/save/player.h"
#include "fuzz/running_game.h"

using namespace mochi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::RunningGame game;
  const std::map<std::string_view, uint32_t> before = game.AmountsOfTheStocksThatNoClockFills();
  const std::string key = G::engine->player->string_id;
  // The starts before this one were refused as well, so that this refusal tells that the server lost the player.
  engine::Service<engine::Preferences>().SetInt(RpcManager::kRefusedStartsKey, RpcManager::kRefusedStartsOfALostPlayer);
  game.AnswerNext(RPC_LOGIN::kCode, server::Frame(EnumServerError::BAD_AUTH, "Unknown player"));
  game.AnswerNext(RPC_CREATE_PLAYER::kCode, std::string(reinterpret_cast<const char*>(data), size));
  G::self->StartRoutine(G::self->rpc->GetSessionTicketRetry(key));
  game.Settle();

  if (game.AmountsOfTheStocksThatNoClockFills() != before) game.Fail("The stocks changed");
  const std::string& now = G::engine->player->string_id;
  if (now.empty()) game.Fail("The player has no key");
  for (const char c : now) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') game.Fail("The player's key holds a blank");
  }
  if (LoginKey::Read() != now) game.Fail("The key kept beside the save is not the player's");
  if (G::self->rpc->ticket().empty()) game.Fail("The game has no session");
  game.CheckTheSaveLoads();

  game.TakeBackTheOwnGame();
  G::self->StartRoutine(G::self->rpc->GetSessionTicketRetry(game.own_key()));
  game.Settle();
  if (LoginKey::Read() != game.own_key()) game.Fail("The player's own key is not kept again");
  return 0;
}
