// The server's calls, with their codes. The log names a call by its class.
#pragma once

#include "data/rpc/messages.h"
#include "data/rpc/rpc.h"

namespace mochi {

struct RPC_CREATE_PLAYER final : Rpc<2, RPC_REQ_CREATE_PLAYER, RPC_RSP_CREATE_PLAYER> {};
struct RPC_SYS_INFO final : Rpc<3, RPC_REQ_SYS_INFO, RPC_RSP_SYS_INFO> {};
struct RPC_GET_TIME final : Rpc<4, RPC_REQ_GET_TIME, RPC_RSP_GET_TIME> {};
struct RPC_SAVE_WORLD final : Rpc<51, RPC_REQ_SAVE_WORLD, RPC_RSP_SAVE_WORLD> {};
struct RPC_RESTORE_WORLD final : Rpc<53, RPC_REQ_RESTORE_WORLD, RPC_RSP_RESTORE_WORLD> {};
struct RPC_RESTORE_GAME_BY_PLR_ID final : Rpc<54, RPC_REQ_RESTORE_GAME_BY_PLR_ID, RPC_RSP_RESTORE_GAME_BY_PLR_ID> {};
struct RPC_LOGIN final : Rpc<60, RPC_REQ_LOGIN, RPC_RSP_LOGIN> {};
struct RPC_SAVE_GPLUS final : Rpc<61, RPC_REQ_SAVE_GPLUS, RPC_RSP_SAVE_GPLUS> {};
struct RPC_GET_PENDINGS final : Rpc<62, RPC_REQ_GET_PENDINGS, RPC_RSP_GET_PENDINGS> {};
struct RPC_APPLY_PENDING final : Rpc<63, RPC_REQ_APPLY_PENDING, RPC_RSP_APPLY_PENDING> {};

}  // namespace mochi
