// Answers the fetch of the world of the account that the player signed in with by arbitrary bytes, where the running
// game takes it in: the account belongs to another player, the player chooses to take that player's game, and the
// transport reads the answer, the world's gate judges it, and the running game is replaced with what the gate lets in.
// Whatever the answer, the game neither hangs nor stalls; a world that the gate refuses leaves the running game as it
// was; and the game that the answer leaves loads again from its save. The next input starts from the running game.
// The stand-in server's answer with the prepared game makes a good seed (tests/fuzz/seeds/fuzz_account_world).

#include <cstdlib>
#include <map>

#include "app/rpc/rpc_manager.h"
#include "app/rpc/world_recover_window.h"
#include "app/save/player.h"
#include "fuzz/running_game.h"

namespace {

using namespace mochi;

constexpr uint32_t kAccountsPlayer = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::RunningGame game;
  const std::map<std::string_view, uint32_t> before = game.AmountsOfTheStocksThatNoClockFills();
  const size_t replacements = game.replacements();
  RPC_RSP_SAVE_GPLUS taken;
  taken.error = RPC_RSP_SAVE_GPLUS::kAccountIsTaken;
  taken.old_player_id = kAccountsPlayer;
  game.AnswerNext(RPC_SAVE_GPLUS::kCode, server::Frame(RPC_SAVE_GPLUS::kCode, taken));
  game.AnswerNext(RPC_RESTORE_GAME_BY_PLR_ID::kCode, std::string(reinterpret_cast<const char*>(data), size));
  G::self->StartRoutine(G::self->rpc->SaveGameService("the account", /*force=*/false, /*show_conn_error=*/true));
  game.driver().Until([] { return G::windows->IsWindowVisible<WorldRecoverWindow>(); }, "the choice of a game");
  // As the player's tap on its button does.
  const Ref<WorldRecoverWindow> choice = G::windows->GetWindow<WorldRecoverWindow>();
  choice->Close();
  choice->OnRecover.Fire();
  game.Settle();

  const bool replaced = game.replacements() != replacements;
  if (!replaced && game.AmountsOfTheStocksThatNoClockFills() != before) game.Fail("The stocks changed");
  if (!replaced && G::engine->player->string_id != game.own_key()) game.Fail("The player's key changed");
  game.CheckTheSaveLoads();
  if (replaced) game.TakeBackTheOwnGame();
  return 0;
}
