#include "server/gateway.h"

#include <fmt/format.h>

#include "app/settings.h"
#include "core/error.h"
#include "data/rpc/calls.h"
#include "engine/base/engine_log.h"
#include "engine/math/math.h"
#include "engine/scene/time.h"
#include "engine/services/files.h"
#include "server/grants.h"
#include "server/wire.h"

namespace server {
namespace {

using namespace mochi;

struct Refusal {
  EnumServerError error;
  const char* text;
};

uint32_t Now() { return engine::ToInt<uint32_t>(engine::Time::utc_seconds()); }

// The reply has a `state` either way, as its record cannot be read without one.
EnumRpcError Restore(const Player* player, DataGame& state) {
  if (!player || !player->has_world()) return EnumRpcError::NOT_FOUND;
  state = player->game;
  return EnumRpcError::SUCCESS;
}

}  // namespace

Gateway::Gateway(const std::filesystem::path& data_dir, DataFiles files)
    : players_(data_dir / kPlayersFolder), files_(std::move(files)), grants_file_(data_dir / kGrantsFile) {}

template <class... Calls>
std::string Gateway::Dispatch(int32_t code, IDataReader& reader) {
  std::string reply;
  const auto serve = [&](auto call) {
    Require(call.req.read(reader));
    Serve(call.req, call.rsp);
    reply = Frame(code, call.rsp);
    return true;
  };
  Error::Verify(((code == Calls::kCode && serve(Calls())) || ...), "There is no call {0}", code);
  return reply;
}

std::string Gateway::Answer(std::string_view request, const Caller& caller) {
  if (caller.version != Settings::VERSION) return Frame(EnumServerError::VERSION_NOT_SUPPORTED, "Unknown version");
  const std::lock_guard lock(mutex_);
  origin_ = caller.origin;
  try {
    MsgPackDataReader reader(AsBytes(request));
    return Dispatch<RPC_SYS_INFO, RPC_GET_TIME, RPC_CREATE_PLAYER, RPC_LOGIN, RPC_SAVE_WORLD, RPC_RESTORE_WORLD,
                    RPC_RESTORE_GAME_BY_PLR_ID, RPC_SAVE_GPLUS, RPC_GET_PENDINGS, RPC_APPLY_PENDING>(ReadCode(reader),
                                                                                                     reader);
  } catch (const Refusal& refusal) {
    return Frame(refusal.error, refusal.text);
  } catch (const std::exception& failure) {
    // The store changed nothing, so the call can be made again once the disk takes it.
    if (!engine::IsDiskFull(failure)) return Frame(EnumServerError::GENERIC, failure.what());
    engine::EngineLog::Error(::fmt::format("The server can't store what a call changed: {}", failure.what()));
    return Frame(EnumServerError::STORAGE_FAILED, "The server's disk would not take the change");
  }
}

const Player& Gateway::ByKey(std::string_view key) const {
  if (const Player* player = players_.FindByKey(key)) return *player;
  // The key may be that of a player whom the disk would not read: the game is to try again, not to begin anew.
  if (players_.has_unread())
    throw Refusal{EnumServerError::STORAGE_FAILED, "The server's disk would not read a player"};
  throw Refusal{EnumServerError::BAD_AUTH, "No player has this key"};
}

const Player& Gateway::BySession(std::string_view ticket) const {
  if (const Player* player = players_.FindBySession(ticket)) return *player;
  throw Refusal{EnumServerError::BAD_SESSION_AUTH, "The session is over"};
}

void Gateway::Serve(const RPC_REQ_SYS_INFO& req, RPC_RSP_SYS_INFO& rsp) {
  rsp.server_time_stamp = Now();
  rsp.resource_files = files_.List(origin_);
}

void Gateway::Serve(const RPC_REQ_GET_TIME& req, RPC_RSP_GET_TIME& rsp) { rsp.time_stamp = Now(); }

void Gateway::Serve(const RPC_REQ_CREATE_PLAYER& req, RPC_RSP_CREATE_PLAYER& rsp) {
  const Player& player = players_.Create();
  rsp.stamp = Now();
  rsp.player_id = player.id;
  rsp.ext_id = player.game.login.ext_id;
}

void Gateway::Serve(const RPC_REQ_LOGIN& req, RPC_RSP_LOGIN& rsp) {
  if (!players_.FindByKey(req.ticket)) players_.Reclaim(req.ticket);
  Player player = ByKey(req.ticket);
  player.session = rsp.session_ticket = NewSecret();
  rsp.holds_no_world = !player.has_world();
  may_recover_.erase(player.id);
  players_.Put(std::move(player));
}

void Gateway::Serve(const RPC_REQ_SAVE_WORLD& req, RPC_RSP_SAVE_WORLD& rsp) {
  Player player = BySession(req.ticket);
  DataGame& game = player.game;
  // A game that names a later version than the stored one has seen what the server lost with a damaged file, so its
  // world is the newest; its next version is one that was never given out.
  if (player.has_world() && req.prev_version < game.version && !req.force) {
    rsp.error = EnumRpcError::VERSION_MISMATCH;
    return;
  }
  // Versions never wrap round: conflicts are known by a version never being given twice.
  if (std::max(game.version, req.prev_version) >= kTopVersion - 1)
    throw Refusal{EnumServerError::GENERIC, "The server has no version after its last for this player"};
  game.client_version = Settings::VERSION;
  game.world = req.data;
  game.world.session_ticket.clear();
  rsp.version = game.version = std::max(game.version, req.prev_version) + 1;
  players_.Put(std::move(player));
}

void Gateway::Serve(const RPC_REQ_RESTORE_WORLD& req, RPC_RSP_RESTORE_WORLD& rsp) {
  rsp.error = Restore(&ByKey(req.ticket), rsp.state);
}

void Gateway::Serve(const RPC_REQ_RESTORE_GAME_BY_PLR_ID& req, RPC_RSP_RESTORE_GAME_BY_PLR_ID& rsp) {
  const bool is_allowed = may_recover_[BySession(req.ticket).id] == req.restore_plr_id;
  rsp.error = Restore(is_allowed ? players_.FindById(req.restore_plr_id) : nullptr, rsp.state);
}

void Gateway::Serve(const RPC_REQ_SAVE_GPLUS& req, RPC_RSP_SAVE_GPLUS& rsp) {
  Player player = BySession(req.ticket);
  if (player.account == req.gplus) return;
  if (const Player* owner = players_.FindByAccount(req.gplus)) {
    // An owner who never saved has nothing to recover, so there is nothing to ask.
    if (owner->has_world() && !req.force) {
      rsp.error = RPC_RSP_SAVE_GPLUS::kAccountIsTaken;
      rsp.old_player_id = may_recover_[player.id] = owner->id;
      return;
    }
    Player former_owner = *owner;
    former_owner.account.clear();
    player.account = req.gplus;
    return players_.Put({std::move(former_owner), std::move(player)});
  }
  player.account = req.gplus;
  players_.Put(std::move(player));
}

std::vector<DataPending> Gateway::GrantsDueTo(const Player& player) const {
  std::vector<DataPending> grants = ReadGrants(grants_file_);
  std::erase_if(grants, [&](const DataPending& grant) {
    return grant.player_id != player.id || std::ranges::count(player.received_grants, grant.id) > 0;
  });
  return grants;
}

void Gateway::Serve(const RPC_REQ_GET_PENDINGS& req, RPC_RSP_GET_PENDINGS& rsp) {
  rsp.items = GrantsDueTo(BySession(req.ticket));
}

void Gateway::Serve(const RPC_REQ_APPLY_PENDING& req, RPC_RSP_APPLY_PENDING& rsp) {
  Player player = BySession(req.ticket);
  if (std::ranges::count(GrantsDueTo(player), req.id, &DataPending::id) == 0) {
    rsp.error = static_cast<uint32_t>(EnumRpcError::NOT_FOUND);
    return;
  }
  player.received_grants.push_back(req.id);
  players_.Put(std::move(player));
}

}  // namespace server
