// Answers the running game's push of its world with arbitrary bytes, where the game takes the answer in: the transport
// reads it, and the version that it gives is kept for the next push and written to the save, or its verdict fetches the
// server's copy, which a sound server gives as the push left it. Whatever the answer, the game neither hangs nor
// stalls, keeps its stocks, and loads again from its save with the version that the next push names, so that a
// push after a restart meets no conflict that the server did not make.
// The answers that would leave every later input nothing to push are left out: a newer version of the game to update
// to, which ends the pushes for the rest of the run, and a version so near the top of the range that no later one
// could follow it, which ends them at the next conflict. The stand-in then holds the version that the game was given.
// A reply of the stand-in server makes a good seed (tests/fuzz/seeds/fuzz_push_answer).

#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

#include "app/rpc/rpc_manager.h"
#include "fuzz/running_game.h"

namespace {

using namespace mochi;

// Whether the answer, as a sound reader takes it, leaves later pushes nothing to do.
bool EndsThePushes(std::string_view answer) {
  try {
    MsgPackDataReader reader(server::AsBytes(answer));
    if (server::ReadCode(reader) != RPC_SAVE_WORLD::kCode) return false;
    RPC_RSP_SAVE_WORLD reply;
    if (reply.read(reader) != MetaIoError::SUCCESS) return false;
    return reply.error == EnumRpcError::SUCCESS_UPDATE_VERSION ||
           (reply.error == EnumRpcError::SUCCESS && reply.version > std::numeric_limits<int32_t>::max());
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::RunningGame game;

  const std::string answer(reinterpret_cast<const char*>(data), size);
  if (EndsThePushes(answer)) return -1;
  game.HoldVersion(G::self->rpc->remote_state_version());
  const std::map<std::string_view, uint32_t> before = game.AmountsOfTheStocksThatNoClockFills();
  const size_t pushes = game.calls_of(RPC_SAVE_WORLD::kCode);
  const size_t replacements = game.replacements();
  game.AnswerNext(RPC_SAVE_WORLD::kCode, answer);
  G::self->StartRoutine(G::self->rpc->SaveWorld(std::make_shared<ErrorStatus>()));
  game.Settle();
  if (game.calls_of(RPC_SAVE_WORLD::kCode) == pushes) game.Fail("No push went out");

  if (game.replacements() == replacements && game.AmountsOfTheStocksThatNoClockFills() != before)
    game.Fail("The stocks changed");
  game.CheckTheSaveLoads();
  if (GameState::data().version != G::self->rpc->remote_state_version())
    game.Fail("The save names another version than the server gave");
  return 0;
}
