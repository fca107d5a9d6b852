// Answers the fetch of the server's world with arbitrary bytes, through the transport as it reads every reply, and lets
// the world that it read through the world's gate, judged by the content's own configs, as a fetched world is let in.
// A world that the gate lets in is the player's own, goes back to the server with a push, and comes back whole from the
// save that the game then writes: the next start lets it in again as it stands, so that the player never loses the
// game to its own save.
// The fetch's reply of the prepared world makes a good seed (tests/fuzz/seeds/fuzz_server_world).

#include <cstdlib>

#include "app/rpc/rpc_error.h"
#include "app/save/game_state.h"
#include "app/save/state_helper.h"
#include "app/save/world_check.h"
#include "data/rpc/calls.h"
#include "data/runtime/record_bytes.h"
#include "fuzz/answering_server.h"
#include "fuzz/content_configs.h"

namespace {

using namespace mochi;

constexpr char kOwnKey[] = "the player's key";

// The next start, from the text that the game saves.
WorldGate::Verdict Restarted(const CheckedWorld& world, const ExtensibleConfigs& configs) {
  std::string text;
  if (StateHelper::SaveToString(world.game(), text) != MetaIoError::SUCCESS) std::abort();
  ArrivingWorld stored{.source = "The saved game"};
  if (GameState::Decode(text, stored.game, &stored.misfit_numbers) != GameState::Decoded::Whole) std::abort();
  return WorldGate::Admit(std::move(stored), configs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::AnsweringServer server;
  static const Ref<ExtensibleConfigs> configs = fuzz::ContentConfigs();

  const auto call = New<RPC_RESTORE_WORLD>();
  server.Call(call, std::string(reinterpret_cast<const char*>(data), size));
  if (!call->isSuccess() || call->rsp.error != EnumRpcError::SUCCESS) return 0;

  WorldGate::Verdict verdict = WorldGate::Admit({.game = call->rsp.state,
                                                 .source = "The server's world",
                                                 .own_key = kOwnKey,
                                                 .misfit_numbers = call->misfit_numbers},
                                                *configs);
  if (!verdict.world) return 0;
  const CheckedWorld& world = *verdict.world;
  if (world.game().world.player.ext_id != kOwnKey) std::abort();

  // The world goes back to the server with each push, which must be able to send it.
  const auto push = New<RPC_SAVE_WORLD>();
  push->req.data = world.game().world;
  server.Call(push, "");
  if (push->getError().As<RpcError>()->ToString().find("failed to encode") != std::string::npos) std::abort();

  const WorldGate::Verdict again = Restarted(world, *configs);
  if (!again.world) std::abort();                                           // The player's game lost at the next start.
  if (ToBytes(again.world->game()) != ToBytes(world.game())) std::abort();  // Changed by its own save.
  return 0;
}
