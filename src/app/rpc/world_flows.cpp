// The flows of RpcManager that push the world to the server, and fetch one from it.
#include "app/engine.h"
#include "app/g.h"
#include "app/rpc/rpc_error.h"
#include "app/rpc/rpc_manager.h"
#include "app/rpc/server_messages.h"
#include "app/save/game_state.h"
#include "app/save/world_check.h"
#include "app/settings.h"
#include "core/containers/object_pools.h"
#include "core/text/digest.h"
#include "core/text/text_utils.h"
#include "data/rpc/calls.h"
#include "data/runtime/record_bytes.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "ui/text/l.h"

namespace mochi {

using namespace ServerMessages;

namespace {

// Enough for a short outage; a push older than these that the server took costs a replacement, as any conflict does.
constexpr size_t kMostUnconfirmedPushes = 4;

// The server knows no world of this key: it was never pushed, or the key is no player's.
bool HoldsNoWorld(const RPC_RESTORE_WORLD& call) {
  if (call.isSuccess()) return call.rsp.error == EnumRpcError::NOT_FOUND;
  return call.getError()->getServerError() == static_cast<int32_t>(EnumServerError::BAD_AUTH);
}

constexpr std::string_view kServersWorld = "The server's world";

// The pushes since the last one that got through, the latest last, as fingerprints of the world as the server stores
// it. They are stored before each push goes out: a kill may come after the server took a world and before its answer
// came, and the next start must know that world for its own when the server offers it. Missing or damaged, the list
// only recognises nothing.
constexpr std::string_view kUnansweredPushesKey = "unanswered_pushes";

// The SHA-256 of the world's bytes without its session: the same from build to build.
std::string Fingerprint(DataWorld world) {
  world.session_ticket.clear();
  const std::vector<uint8_t> bytes = ToBytes(world);
  return Sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::string> UnansweredPushes() {
  const std::string stored = engine::Service<engine::Preferences>().GetString(kUnansweredPushesKey);
  std::vector<std::string> pushes;
  if (stored.empty()) return pushes;
  for (const std::string_view push : Split(stored, ',')) pushes.emplace_back(push);
  return pushes;
}

void StoreUnansweredPushes(const std::vector<std::string>& pushes) {
  engine::Preferences& preferences = engine::Service<engine::Preferences>();
  if (pushes.empty()) return preferences.DeleteKey(kUnansweredPushesKey);
  std::string joined;
  for (const std::string& push : pushes) joined += (joined.empty() ? "" : ",") + push;
  preferences.SetString(kUnansweredPushesKey, std::move(joined));
}

// The world of an answer, as the gate is to judge it.
ArrivingWorld Arriving(DataGame game, const IRpc& call, std::string own_key) {
  return {.game = std::move(game),
          .source = kServersWorld,
          .own_key = std::move(own_key),
          .misfit_numbers = call.misfit_numbers};
}

// The server's world through the gate, with a log line when it is refused.
WorldGate::Verdict Admit(ArrivingWorld arriving) {
  WorldGate::Verdict verdict = WorldGate::Admit(std::move(arriving), Engine::conf());
  if (!verdict.world) Log::Warn(Format("The server's world is not taken: {0}", verdict.refusal));
  return verdict;
}

}  // namespace

WorldGate::Verdict RpcManager::Let(ArrivingWorld arriving, Asked asked) {
  WorldGate::Verdict verdict = Admit(std::move(arriving));
  if (verdict.world) return verdict;
  if (!std::exchange(told_of_refused_world_, true) || asked == Asked::ByThePlayer) {
    ShowClosable(L::T("The game on the server cannot be played here. You go on with the game on this device."),
                 L::T("OK"));
  }
  return verdict;
}

// A conflict names another version than the game's, and only one that the server gave after it is another device's
// later play; one that is not newer would only replace what was played here with what was played before.
bool RpcManager::IsNewer(const DataGame& game) const {
  if (game.version > remote_state_version_) return true;
  Log::Warn(
      Format("The server's world of version {0} is not newer than this game's, of version {1}; it is not "
             "taken, and the game keeps its own",
             game.version, remote_state_version_));
  return false;
}

Routine RpcManager::SaveWorld(std::shared_ptr<ErrorStatus> status, bool sync) {
  if (!use_server_) co_return;
  if (!status) status = std::make_shared<ErrorStatus>();
  status->error = 1;
  co_await WaitForOtherPushes();
  if (pushes_halted_) co_return;

  in_remote_save_ = true;
  const ScopeExit release([this] { in_remote_save_ = false; });
  const auto call = MetaPool::Reuse<RPC_SAVE_WORLD>();
  const auto give_back = MetaPool::GiveBack(call);
  call->req.ticket = ticket_;
  call->req.data = GameState::data().world;
  call->req.prev_version = remote_state_version_;
  call->req.sync = sync;
  RememberPush(call->req.data);
  co_await Call(call);
  co_await OnSaveRemote(call, status);
}

void RpcManager::RememberPush(const DataWorld& world) {
  std::vector<std::string> pushes = UnansweredPushes();
  pushes.push_back(Fingerprint(world));
  if (pushes.size() > kMostUnconfirmedPushes) pushes.erase(pushes.begin(), pushes.end() - kMostUnconfirmedPushes);
  StoreUnansweredPushes(pushes);
  // On the disk before the server can take the world; a store that fails costs only the recognition.
  engine::Service<engine::Preferences>().Flush();
}

bool RpcManager::IsUnconfirmedPush(const DataWorld& world) const {
  const std::vector<std::string> pushes = UnansweredPushes();
  return std::ranges::find(pushes, Fingerprint(world)) != pushes.end();
}

Routine RpcManager::WaitForOtherPushes() {
  co_await WaitWhile([this] { return in_remote_save_; });
}

Routine RpcManager::OnSaveRemote(Ref<RPC_SAVE_WORLD> call, std::shared_ptr<ErrorStatus> status) {
  if (call->isFailed()) {
    const Ref<RpcError> error = call->getError().As<RpcError>();
    if (error->rerr != EnumRpcError::NET_ERROR) G::LogRemote("[ERR] SAVE_WORLD FAILED: " + error->ToString());
    co_return ChangeRemoteSaveErrorStatus(true, L::T("Save error"));
  }
  switch (const EnumRpcError verdict = call->rsp.error) {
    case EnumRpcError::SUCCESS:
    case EnumRpcError::SUCCESS_UPDATE_VERSION:
      status->error = 0;
      CompleteRemoteSave(call->rsp.version);
      ChangeRemoteSaveErrorStatus(false, "");
      if (verdict == EnumRpcError::SUCCESS_UPDATE_VERSION) HaltPushesForUpdate();
      break;
    case EnumRpcError::VERSION_MISMATCH:
    case EnumRpcError::DATA_INCOMPATIBLE:
      co_await RestoreStateFromServer(EnumRestoreWorldType::MISMATCH_VERSION);
      break;
    case EnumRpcError::CANCELLED:
      G::LogRemote("[ERR] SAVE_WORLD CANCELLED");
      ChangeRemoteSaveErrorStatus(true, L::T("Save error"));
      break;
    default: ChangeRemoteSaveErrorStatus(true, L::T("Unknown error code: {0}", static_cast<int32_t>(verdict)));
  }
}

void RpcManager::CompleteRemoteSave(uint32_t version) {
  StoreUnansweredPushes({});
  remote_state_version_ = GameState::data().version = version;
  GameState::StoreRemoteVersion();
}

void RpcManager::HaltPushesForUpdate() {
  pushes_halted_ = true;
  ShowUpdateWindow();
}

Routine RpcManager::RestoreStateFromServer(EnumRestoreWorldType reason) {
  co_await WaitWhile([this] { return in_restoring_state_; });
  const auto state = std::make_shared<ArrivingWorld>();
  {
    in_restoring_state_ = true;
    const ScopeExit release([this] { in_restoring_state_ = false; });
    co_await GetRestoredStateFromRemoteRetry(state, reason);
  }
  if (pushes_halted_) co_return;
  // Not another device's game, but this one's as it was: replacing it would only lose what was played since.
  if (IsUnconfirmedPush(state->game.world)) {
    // Each such push was made against the version that the game holds, and was given one above it. Taking a lower one
    // would forget the pushes, so that the server's true copy would later come back as another device's game.
    if (state->game.version <= remote_state_version_) {
      Log::Warn(
          Format("The server gives back a push of this game as version {0}, which no push against version {1} "
                 "was given; the game takes no version from it",
                 state->game.version, remote_state_version_));
      co_return;
    }
    Log::Info("The server had taken a push whose answer was lost; the game keeps its world and pushes it again");
    co_return CompleteRemoteSave(state->game.version);
  }
  state->own_key = persistent_ticket_;
  const uint32_t offered = state->game.version;
  WorldGate::Verdict verdict;
  if (IsNewer(state->game)) verdict = Let(std::move(*state));
  if (verdict.world) {
    co_await G::self->ApplyState(std::move(*verdict.world));
    co_return;
  }
  // A later version's game stays on the server for that version to play: pushing would only meet it again.
  if (verdict.may_suit_a_later_version) {
    pushes_halted_ = true;
    co_return;
  }
  // The player's game goes on, and its next push takes the place of the world that was not taken.
  Log::Info(Format("The game pushes its own world in place of the server's of version {0}", offered));
  CompleteRemoteSave(std::max(remote_state_version_, offered));
}

Routine RpcManager::GetRestoredStateFromRemoteRetry(std::shared_ptr<ArrivingWorld> state, EnumRestoreWorldType type) {
  for (;;) {
    const auto call = New<RPC_RESTORE_WORLD>();
    call->req.ticket = persistent_ticket_;
    call->req.type = type;
    call->req.client_version = client_version_;
    co_await Call(call);
    if (call->isSuccess() && call->rsp.error == EnumRpcError::DATA_INCOMPATIBLE) co_return HaltPushesForUpdate();
    if (call->isSuccess() && call->rsp.error == EnumRpcError::SUCCESS) {
      *state = Arriving(std::move(call->rsp.state), *call, "");
      co_return;
    }
    if (type == EnumRestoreWorldType::NOT_READ_SAVE && HoldsNoWorld(*call)) co_return;
    const int failure = call->isFailed() ? 1 : 2;
    G::LogRemote(Format("[ERR] restore state({0}), will retry", failure));
    co_await AskToRetry(L::T("Couldn't retrieve save data({0}). Check network settings and try again.", failure));
  }
}

Routine RpcManager::RestoreLostGameRetry(std::string persistent_ticket,
                                         std::shared_ptr<std::optional<CheckedWorld>> world) {
  if (!use_server_) co_return;
  persistent_ticket_ = std::move(persistent_ticket);
  // A new game here would make a new player, whose key replaces the one to the server's world: the start waits instead,
  // for a game that can play it or a server that sends another.
  for (;;) {
    const auto state = std::make_shared<ArrivingWorld>();
    co_await GetRestoredStateFromRemoteRetry(state, EnumRestoreWorldType::NOT_READ_SAVE);
    if (state->game.world.player.id == 0) co_return;
    state->own_key = persistent_ticket_;
    WorldGate::Verdict verdict = Admit(std::move(*state));
    if (verdict.world) {
      *world = std::move(verdict.world);
      co_return;
    }
    co_await AskToRetry(
        verdict.may_suit_a_later_version
            ? L::T("The game on the server cannot be played by this version. Update the game, then try again.")
            : L::T("The game on the server is damaged or is another player's, and cannot be played. Try again later; "
                   "if it goes on, contact our support service."));
  }
}

Routine RpcManager::RestoreGameById(uint32_t player_id) {
  if (!use_server_) co_return;
  const auto call = New<RPC_RESTORE_GAME_BY_PLR_ID>();
  call->req.ticket = ticket_;
  call->req.type = EnumRestoreWorldType::OTHER_PLAYER;
  call->req.client_version = Settings::VERSION;
  call->req.restore_plr_id = player_id;
  co_await Call(call);
  if (call->isFailed()) {
    G::LogRemote("[ERR] restore game by id (1)");
    co_return ShowClosable(SyncFailure(ErrCode::RESTORE_GAME_BY_ID_RPC_FAILED, *call), L::T("OK"));
  }
  switch (call->rsp.error) {
    case EnumRpcError::SUCCESS:
      // The world of the account that the player signed in with, which is another player's by design.
      if (WorldGate::Verdict verdict = Let(Arriving(std::move(call->rsp.state), *call, ""), Asked::ByThePlayer);
          verdict.world)
        co_await ApplyStateBetweenPushes(std::move(*verdict.world));
      break;
    case EnumRpcError::BANNED: Log::Errorf("TODO: show banned window: {0}", player_id); break;
    case EnumRpcError::DATA_INCOMPATIBLE:
      ShowUpdateWindow();
      co_await WaitForever();
      break;
    default:
      G::LogRemote("[ERR] restore game by id (2)");
      ShowClosable(SyncFailure(ErrCode::RESTORE_GAME_BY_ID_ERR), "");
  }
}

// A push that overlapped the change would send one game under the other's ticket, or give it the other's version.
Routine RpcManager::ApplyStateBetweenPushes(CheckedWorld world) {
  co_await WaitForOtherPushes();
  in_remote_save_ = true;
  const ScopeExit release([this] { in_remote_save_ = false; });
  co_await G::self->ApplyState(std::move(world));
}

}  // namespace mochi
