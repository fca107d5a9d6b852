// The flows of RpcManager that collect the player's grants and link the game-service account.
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/pendings/pendings.h"
#include "app/rpc/http_rpc.h"
#include "app/rpc/rpc_manager.h"
#include "app/rpc/server_messages.h"
#include "app/rpc/world_recover_window.h"
#include "app/save/game_state.h"
#include "app/save/world_check.h"
#include "core/containers/object_pools.h"
#include "data/rpc/calls.h"
#include "ui/window_layer.h"

namespace mochi {

Routine RpcManager::GetPendings() {
  if (!use_server_ || rpc_->IsInQueue(typeid(RPC_GET_PENDINGS))) co_return;
  const auto call = MetaPool::Reuse<RPC_GET_PENDINGS>();
  const auto give_back = MetaPool::GiveBack(call);
  call->req.ticket = ticket_;
  co_await Call(call);
  if (call->isFailed() || call->rsp.error != EnumRpcError::SUCCESS) co_return;
  if (call->rsp.state.empty()) co_return G::engine->pendings->Add(call->rsp.items);
  DataGame& game = call->rsp.state.front();
  if (!IsNewer(game)) co_return;
  ArrivingWorld arriving{.game = std::move(game),
                         .source = "The server's world",
                         .own_key = persistent_ticket_,
                         .misfit_numbers = call->misfit_numbers};
  if (WorldGate::Verdict verdict = Let(std::move(arriving)); verdict.world)
    co_await ApplyStateBetweenPushes(std::move(*verdict.world));
}

Routine RpcManager::ApplyPending(uint32_t id, Callback<bool> on_applied) {
  if (!use_server_) co_return on_applied(true);
  const auto call = New<RPC_APPLY_PENDING>();
  call->req.ticket = ticket_;
  call->req.id = id;
  co_await Call(call);
  // A grant that the server no longer holds (received already, or unknown) is refused in the answer: not paid twice.
  const bool confirmed = call->isSuccess() && call->rsp.error == 0;
  on_applied(confirmed);
  if (!confirmed) G::LogRemote("[ERR] apply pending special, retry");
}

Routine RpcManager::SaveGameService(std::string service_id, bool force, bool show_conn_error,
                                    Callback<uint32_t> old_profile_cb, Callback<bool> error_cb) {
  const ScopeExit whatever_happens([] { G::game->is_ready_to_start = true; });
  // Without a session there is nothing to link, and no failure to tell of: the start has told why.
  if (!use_server_ || plays_without_a_session_) co_return error_cb(true);

  const auto call = New<RPC_SAVE_GPLUS>();
  call->req.ticket = ticket_;
  call->req.gplus = service_id;
  call->req.force = force;
  co_await Call(call);
  if (call->isFailed()) {
    using namespace ServerMessages;
    if (show_conn_error) ShowClosable(SyncFailure(ErrCode::SAVE_GAME_SERVICE_RPC_FAILED, *call), "");
    error_cb(true);
  } else if (call->rsp.error != RPC_RSP_SAVE_GPLUS::kAccountIsTaken) {
    error_cb(false);
  } else if (old_profile_cb) {
    old_profile_cb(call->rsp.old_player_id);
  } else if (GameState::lost_save()) {
    // There is no game here to choose over the server's, so taking the server's loses nothing.
    Log::Info("The saved game could not be read; the game takes the world of the account's player");
    co_await RestoreGameById(call->rsp.old_player_id);
  } else {
    co_await ShowSelectionGameServiceProfile(service_id, call->rsp.old_player_id);
  }
}

Routine RpcManager::ShowSelectionGameServiceProfile(std::string service_id, uint32_t old_plr_id) {
  const auto recover = std::make_shared<bool>(false);
  const auto window = G::windows->ShowWindow<WorldRecoverWindow>();
  window->OnRecover.Subscribe(NoOwner(), [recover] { *recover = true; });
  window->OnRewrite.Subscribe(NoOwner(), [recover] { *recover = false; });
  co_await G::windows->WaitForWindowClose<WorldRecoverWindow>();
  co_await (*recover ? RestoreGameById(old_plr_id)
                     : SaveGameService(service_id, /*force=*/true, /*show_conn_error=*/true));
}

}  // namespace mochi
