// The server's calls, with their codes. The log names a call by its class.
#pragma once

#include <algorithm>

#include "core/text/format.h"
#include "data/rpc/messages.h"
#include "data/rpc/rpc.h"

namespace mochi {

inline std::string Answered(EnumRpcError verdict) { return Format("the server answered {0}", verdict); }

// The server numbers the worlds of a player upwards, each push the next, and no push can follow a world of this
// version: the server gives it to none, and the game takes it from no answer.
inline constexpr uint32_t kTopVersion = UINT32_MAX;

// Why a world's version cannot be the server's, or "".
inline std::string UntrueWorldVersion(uint32_t version) {
  return version == kTopVersion ? Format("a world of version {0}, which no push can follow", version) : "";
}

// Why the version given to a push cannot be the server's, or "": each push is given a version above the one that it
// was made against.
inline std::string UntruePushedVersion(uint32_t version, uint32_t pushed_against) {
  if (version <= pushed_against)
    return Format("version {0} for a push against version {1}, which it does not follow", version, pushed_against);
  return UntrueWorldVersion(version);
}

// The key is kept in a line of its own beside the saved game and sent back in every login, so one that holds a blank or
// a control character would not come back as it was given.
struct RPC_CREATE_PLAYER final : Rpc<2, RPC_REQ_CREATE_PLAYER, RPC_RSP_CREATE_PLAYER> {
  std::string Refusal() const override {
    if (rsp.ext_id.empty()) return "answered without the player's key";
    const bool printable = std::ranges::all_of(rsp.ext_id, [](unsigned char c) { return c > ' ' && c != 0x7f; });
    return printable ? "" : "answered with a key that holds a blank or a control character";
  }
};
struct RPC_SYS_INFO final : Rpc<3, RPC_REQ_SYS_INFO, RPC_RSP_SYS_INFO> {};
struct RPC_GET_TIME final : Rpc<4, RPC_REQ_GET_TIME, RPC_RSP_GET_TIME> {};
// A conflict is no failure: the flow fetches the server's world.
struct RPC_SAVE_WORLD final : Rpc<51, RPC_REQ_SAVE_WORLD, RPC_RSP_SAVE_WORLD> {
  std::string Refusal() const override {
    using enum EnumRpcError;
    switch (rsp.error) {
      case SUCCESS:
      case SUCCESS_UPDATE_VERSION:
      case VERSION_MISMATCH:
      case DATA_INCOMPATIBLE: return "";
      case CANCELLED: return "the server cancelled it";
      default: return Answered(rsp.error);
    }
  }
  std::string Untrue() const override {
    const bool taken = rsp.error == EnumRpcError::SUCCESS || rsp.error == EnumRpcError::SUCCESS_UPDATE_VERSION;
    return taken ? UntruePushedVersion(rsp.version, req.prev_version) : "";
  }
};
// A game that lost its save asks whether the server holds a world of its key, and none is an answer.
struct RPC_RESTORE_WORLD final : Rpc<53, RPC_REQ_RESTORE_WORLD, RPC_RSP_RESTORE_WORLD> {
  std::string Refusal() const override {
    using enum EnumRpcError;
    if (rsp.error == SUCCESS || rsp.error == DATA_INCOMPATIBLE) return "";
    if (rsp.error == NOT_FOUND && req.type == EnumRestoreWorldType::NOT_READ_SAVE) return "";
    return Answered(rsp.error);
  }
  std::string Untrue() const override {
    return rsp.error == EnumRpcError::SUCCESS ? UntrueWorldVersion(rsp.state.version) : "";
  }
};
// The flow logs a ban itself.
struct RPC_RESTORE_GAME_BY_PLR_ID final : Rpc<54, RPC_REQ_RESTORE_GAME_BY_PLR_ID, RPC_RSP_RESTORE_GAME_BY_PLR_ID> {
  std::string Refusal() const override {
    using enum EnumRpcError;
    return rsp.error == SUCCESS || rsp.error == BANNED || rsp.error == DATA_INCOMPATIBLE ? "" : Answered(rsp.error);
  }
  std::string Untrue() const override {
    return rsp.error == EnumRpcError::SUCCESS ? UntrueWorldVersion(rsp.state.version) : "";
  }
};
struct RPC_LOGIN final : Rpc<60, RPC_REQ_LOGIN, RPC_RSP_LOGIN> {
  std::string Refusal() const override { return rsp.session_ticket.empty() ? "answered without a session" : ""; }
};
struct RPC_SAVE_GPLUS final : Rpc<61, RPC_REQ_SAVE_GPLUS, RPC_RSP_SAVE_GPLUS> {};
struct RPC_GET_PENDINGS final : Rpc<62, RPC_REQ_GET_PENDINGS, RPC_RSP_GET_PENDINGS> {
  std::string Refusal() const override { return rsp.error == EnumRpcError::SUCCESS ? "" : Answered(rsp.error); }
  std::string Untrue() const override {
    for (const DataGame& state : rsp.state)
      if (std::string untrue = UntrueWorldVersion(state.version); !untrue.empty()) return untrue;
    return "";
  }
};
struct RPC_APPLY_PENDING final : Rpc<63, RPC_REQ_APPLY_PENDING, RPC_RSP_APPLY_PENDING> {};

}  // namespace mochi
