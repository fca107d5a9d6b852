// The flows of the start-up, and what is shown when the server refuses a call.
#include "app/rpc/rpc_manager.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/rpc/http_rpc.h"
#include "app/rpc/rpc_error.h"
#include "app/rpc/server_messages.h"
#include "app/save/game_state.h"
#include "app/save/login_key.h"
#include "app/save/player.h"
#include "core/containers/object_pools.h"
#include "core/text/text_utils.h"
#include "core/time_service.h"
#include "data/rpc/calls.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "ui/text/l.h"

#include <charconv>

namespace mochi {
namespace {

using namespace ServerMessages;

// The server read its clock about halfway through the round trip.
void SetClock(uint32_t stamp, double sent_at) { G::self->SetServerTime(stamp + (Time::real_time() - sent_at) / 2); }

EnumServerError ServerErrorOf(const IRpc& call) {
  return static_cast<EnumServerError>(call.getError()->getServerError());
}

// The calls that name the player by the session; without one they end at once as failed, and are not sent.
bool CarriesTheSession(const IRpc& call) {
  switch (call.getCode()) {
    case RPC_SAVE_WORLD::kCode:
    case RPC_RESTORE_GAME_BY_PLR_ID::kCode:
    case RPC_SAVE_GPLUS::kCode:
    case RPC_GET_PENDINGS::kCode:
    case RPC_APPLY_PENDING::kCode: return true;
    default: return false;
  }
}

// The players that the device was before the server lost them, oldest first, each "id version key" in a line: a server
// that knows one of them again gets that player back, with the device's world. The first is kept whatever comes after
// it, as it is the one that the player began as.
constexpr std::string_view kFormerPlayersKey = "former_players";
constexpr size_t kMostFormerPlayers = 4;

struct FormerPlayer {
  uint32_t id = 0;
  uint32_t version = 0;
  std::string key;
};

bool ReadNumber(std::string_view text, uint32_t& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

// A line that does not read is left out: it can only cost that player's way back.
std::vector<FormerPlayer> FormerPlayers() {
  std::vector<FormerPlayer> formers;
  const std::string stored = Service<Preferences>().GetString(kFormerPlayersKey);
  for (const std::string_view line : Split(stored, '\n')) {
    const std::vector<std::string_view> parts = Split(line, ' ');
    FormerPlayer former;
    if (parts.size() != 3 || parts[2].empty() || !ReadNumber(parts[0], former.id) ||
        !ReadNumber(parts[1], former.version))
      continue;
    former.key = parts[2];
    formers.push_back(std::move(former));
  }
  return formers;
}

void StoreFormerPlayers(const std::vector<FormerPlayer>& formers) {
  Preferences& preferences = Service<Preferences>();
  if (formers.empty()) return preferences.DeleteKey(kFormerPlayersKey);
  std::string lines;
  for (const FormerPlayer& former : formers)
    lines += Format("{0}{1} {2} {3}", lines.empty() ? "" : "\n", former.id, former.version, former.key);
  preferences.SetString(kFormerPlayersKey, std::move(lines));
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
  if (ticket_.empty() && CarriesTheSession(*call)) {
    call->setError(New<RpcError>(EnumRpcError::CLIENT_CANCELLED, "no session at this start"));
    co_return;
  }
  co_await rpc_->Call(std::move(call), nullptr, HttpRPC::flow_timeout_sec, /*use_gzip=*/false);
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
  const bool holds_the_game = GameState::has_game() && !GameState::lost_save();
  if (use_server_ && holds_the_game && !std::exchange(asked_for_former_players_, true)) {
    const auto back = std::make_shared<bool>(false);
    co_await LogInAsAFormerPlayer(back);
    if (*back) co_return;
  }
  bool known_again = false;
  while (use_server_) {
    const auto call = MetaPool::Reuse<RPC_LOGIN>();
    const auto give_back = MetaPool::GiveBack(call);
    call->req.ticket = persistent_ticket_;
    co_await Call(call);
    if (call->gotThrough()) {
      StartSession(*call);
      server_lacks_the_world_ = call->rsp.holds_no_world != 0 && !known_again;
      if (known_again) PushAsANewPlayer();
      co_return;
    }
    // A server that knows no player of the key, while the device holds the whole game: the game goes on with it, as
    // the same player until the server is known to have lost it, and then as a new player of that server.
    if (!known_again && ServerErrorOf(*call) == EnumServerError::BAD_AUTH && holds_the_game) {
      if (NoteRefusedStart() < kRefusedStartsOfALostPlayer) co_return PlayWithoutASession();
      KeepAsAFormerPlayer();
      co_await MakeKnownAgain();
      known_again = true;
      continue;
    }
    co_await AskToRetry(SyncFailure(ErrCode::LOGIN_RPC_FAILED, *call));
  }
}

void RpcManager::StartSession(const RPC_LOGIN& login) {
  ticket_ = login.rsp.session_ticket;
  plays_without_a_session_ = false;
  LoginKey::Keep(persistent_ticket_);
  // Written at once, as the count was: a refused start after this one is the first in a row, whenever the game ends.
  if (Preferences& preferences = Service<Preferences>(); preferences.HasKey(kRefusedStartsKey)) {
    preferences.DeleteKey(kRefusedStartsKey);
    preferences.Flush();
  }
  rpc_->CancelAll();  // Whatever was queued meanwhile carries the old ticket.
}

int RpcManager::NoteRefusedStart() {
  Preferences& preferences = Service<Preferences>();
  if (!std::exchange(noted_refused_start_, true)) {
    preferences.SetInt(kRefusedStartsKey, preferences.GetInt(kRefusedStartsKey) + 1);
    preferences.Flush();
  }
  return preferences.GetInt(kRefusedStartsKey);
}

void RpcManager::PlayWithoutASession() {
  Log::Warn(
      "The server knows no player of this game's key at this start; the game plays on with the device's game as the "
      "same player, pushes nothing until the next start, and logs in with the same key then");
  ticket_.clear();
  plays_without_a_session_ = true;
}

void RpcManager::TellOfNoSession() {
  ShowClosable(L::T("The server does not know this game's player at this start. You play on with the game on this "
                    "device, and it goes to the server at a later start."),
               L::T("OK"));
}

void RpcManager::KeepAsAFormerPlayer() {
  std::vector<FormerPlayer> formers = FormerPlayers();
  if (std::ranges::find(formers, persistent_ticket_, &FormerPlayer::key) == formers.end())
    formers.push_back({.id = G::engine->player->id, .version = remote_state_version_, .key = persistent_ticket_});
  if (formers.size() > kMostFormerPlayers) formers.erase(formers.begin() + 1);
  StoreFormerPlayers(formers);
  Service<Preferences>().DeleteKey(kRefusedStartsKey);
}

// Oldest first, as the first is the player that the device began as, which may hold a linked account. The players that
// came after the one found again are forgotten: the device's world goes back to that one. A key whose login the server
// answers without a session is none of its players; a login that gets no answer waits behind the login's Retry window
// and asks with the same key again, so that a server that does not answer costs the start one wait, and not one for
// each key.
Routine RpcManager::LogInAsAFormerPlayer(std::shared_ptr<bool> back) {
  std::vector<FormerPlayer> formers = FormerPlayers();
  for (size_t at = 0; at < formers.size();) {
    const auto call = New<RPC_LOGIN>();
    call->req.ticket = formers[at].key;
    co_await Call(call);
    if (!call->gotThrough()) {
      if (call->getError().As<RpcError>()->rerr == EnumRpcError::NET_ERROR) {
        co_await AskToRetry(SyncFailure(ErrCode::LOGIN_RPC_FAILED, *call));
      } else {
        ++at;
      }
      continue;
    }
    Log::Warn(
        "The server knows again a player that it had lost, which this game was before; the game is that player "
        "again, and pushes its world there");
    const FormerPlayer found = formers[at];
    formers.resize(at);
    StoreFormerPlayers(formers);
    Player& player = *G::engine->player;
    player.id = found.id;
    player.string_id = persistent_ticket_ = found.key;
    remote_state_version_ = found.version;
    StartSession(*call);
    PushAsANewPlayer();
    *back = true;
    co_return;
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
