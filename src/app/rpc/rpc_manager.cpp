// The flows of the start-up, and what is shown when the server refuses a call.
#include "app/rpc/rpc_manager.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/rpc/http_rpc.h"
#include "app/rpc/server_messages.h"
#include "app/save/game_state.h"
#include "app/save/login_key.h"
#include "app/save/player.h"
#include "core/containers/object_pools.h"
#include "core/time_service.h"
#include "data/rpc/calls.h"
#include "ui/text/l.h"

namespace mochi {
namespace {

using namespace ServerMessages;

// The server read its clock about halfway through the round trip.
void SetClock(uint32_t stamp, double sent_at) { G::self->SetServerTime(stamp + (Time::real_time() - sent_at) / 2); }

EnumServerError ServerErrorOf(const IRpc& call) {
  return static_cast<EnumServerError>(call.getError()->getServerError());
}

}  // namespace

RpcManager::RpcManager(std::string gateway, bool use_server, std::string client_version)
    : gateway_(std::move(gateway)),
      use_server_(use_server),
      client_version_(std::move(client_version)),
      rpc_(New<HttpRPC>()) {}

void RpcManager::Start() {
  rpc_->on_server_error_cb = {this, &RpcManager::OnRpcServerError};
  rpc_->Init(gateway_, Time::time);
  G::self->StartRoutine(rpc_->Thread());
}

Routine RpcManager::Call(Ref<IRpc> call) {
  return rpc_->Call(std::move(call), nullptr, HttpRPC::flow_timeout_sec, /*use_gzip=*/false);
}

Routine RpcManager::SyncRemoteSysInfoRetry(std::shared_ptr<RemoteResourceFiles> files) {
  while (use_server_) {
    const auto call = MetaPool::Reuse<RPC_SYS_INFO>();
    const auto give_back = MetaPool::GiveBack(call);
    call->req.client_version = client_version_;
    const double sent_at = Time::real_time();
    co_await Call(call);
    if (call->isSuccess()) {
      SetClock(call->rsp.server_time_stamp, sent_at);
      *files = std::move(call->rsp.resource_files);
      co_return;
    }
    if (ServerErrorOf(*call) == EnumServerError::VERSION_NOT_SUPPORTED) {
      ShowUnsupportedVersion();
      co_await WaitForever();
    }
    co_await AskToRetry(SyncFailure(ErrCode::SYS_INFO_RPC_FAILED, *call));
  }
}

Routine RpcManager::SyncTime() {
  while (use_server_) {
    const auto call = MetaPool::Reuse<RPC_GET_TIME>();
    const auto give_back = MetaPool::GiveBack(call);
    const double sent_at = Time::real_time();
    co_await Call(call);
    if (call->isSuccess()) co_return SetClock(call->rsp.time_stamp, sent_at);
    // A server that refuses at once would otherwise be asked again in every frame; the transport has logged why.
    co_await WaitSeconds(kTimeRetrySeconds, TimeMode::Unscaled);
  }
}

Routine RpcManager::CreateUserOnServerRetry(std::shared_ptr<RemotePlayerResult> player) {
  if (!use_server_) {
    *player = {.ext_id = "unk:000", .player_id = 1, .stamp = G::engine->time->stamp()};
    co_return;
  }
  Log::Info("Creating player on server");
  for (;;) {
    const auto call = New<RPC_CREATE_PLAYER>();
    call->req.client_version = client_version_;
    call->req.platform = G::GetPlatformCode();
    call->req.lang = static_cast<uint32_t>(L::GetSystemLanguage());
    co_await Call(call);
    // An answer that reads but lacks what the flow cannot go on without is no better than a failed call.
    if (call->gotThrough()) {
      *player = {.ext_id = call->rsp.ext_id, .player_id = call->rsp.player_id, .stamp = call->rsp.stamp};
      co_return;
    }
    co_await AskToRetry(SyncFailure(ErrCode::CREATE_PLAYER_RPC_FAILED, *call));
  }
}

Routine RpcManager::GetSessionTicketRetry(std::string persistent_ticket) {
  persistent_ticket_ = std::move(persistent_ticket);
  bool known_again = false;
  while (use_server_) {
    const auto call = MetaPool::Reuse<RPC_LOGIN>();
    const auto give_back = MetaPool::GiveBack(call);
    call->req.ticket = persistent_ticket_;
    co_await Call(call);
    if (call->gotThrough()) {
      ticket_ = call->rsp.session_ticket;
      LoginKey::Keep(persistent_ticket_);
      rpc_->CancelAll();  // Whatever was queued meanwhile carries the old ticket.
      server_lacks_the_world_ = call->rsp.holds_no_world != 0 && !known_again;
      if (known_again) PushAsANewPlayer();
      co_return;
    }
    // A server that has forgotten the player, while the device holds the whole game: the game goes on with it.
    if (!known_again && ServerErrorOf(*call) == EnumServerError::BAD_AUTH && GameState::has_game() &&
        !GameState::lost_save()) {
      co_await MakeKnownAgain();
      known_again = true;
      continue;
    }
    co_await AskToRetry(SyncFailure(ErrCode::LOGIN_RPC_FAILED, *call));
  }
}

Routine RpcManager::MakeKnownAgain() {
  Log::Warn(
      "The server knows no player of this game's key, though the device holds the whole game; the game makes itself "
      "known to the server again, and pushes its world");
  const auto created = std::make_shared<RemotePlayerResult>();
  co_await CreateUserOnServerRetry(created);
  Player& player = *G::engine->player;
  player.id = created->player_id;
  player.string_id = persistent_ticket_ = created->ext_id;
  // The server holds no world of the new player.
  remote_state_version_ = 0;
}

// The world is written first, so that the push carries the new player's key.
void RpcManager::PushAsANewPlayer() {
  GameState::MarkNeedSave();
  GameState::SaveIfNeeded();
  GameState::ForceSave();
}

void RpcManager::OnRpcServerError(IRpc& call) {
  // A game that lost its save asks with the key it kept, and a key that the server does not know only means that
  // there is nothing to fetch.
  const auto* restore = dynamic_cast<const RPC_RESTORE_WORLD*>(&call);
  if (restore && restore->req.type == EnumRestoreWorldType::NOT_READ_SAVE) return;
  // The login's flow answers a key that the server does not know, as a forgotten player or with its retry window.
  if (dynamic_cast<const RPC_LOGIN*>(&call) && ServerErrorOf(call) == EnumServerError::BAD_AUTH) return;
  ShowRPCErrorMessage(ServerErrorOf(call));
}

void RpcManager::ShowRPCErrorMessage(EnumServerError error) {
  if (!use_server_) return;
  switch (error) {
    case EnumServerError::VERSION_NOT_SUPPORTED: return ShowUpdateWindow();
    case EnumServerError::BAD_AUTH:
      return ShowFatal(L::T("Bad authorization"),
                       L::T("Try reinstalling the game. If issues persist contact our support service."));
    case EnumServerError::BAD_SESSION_AUTH:
      return ShowFatal(L::T("Account already in use"), L::T("This account is currently being used on another device."));
    default: return;  // The flow deals with its failed call.
  }
}

void RpcManager::ShowUpdateWindow() {
  if (!std::exchange(showed_update_game_window_, true)) ShowNewVersion();
}

}  // namespace mochi
