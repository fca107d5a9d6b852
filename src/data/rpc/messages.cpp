/*
 * Names the fields that make up each message body, and marks some of them as Optional.
 */
#include "data/rpc/messages.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(NetResourceFile, path, url, crc, size);
DEFINE_MESSAGE(RPC_REQ_CREATE_PLAYER, client_version, platform, lang);
DEFINE_MESSAGE(RPC_RSP_CREATE_PLAYER, stamp, player_id, ext_id);
DEFINE_MESSAGE(RPC_REQ_SYS_INFO, client_version);
DEFINE_MESSAGE(RPC_RSP_SYS_INFO, server_time_stamp, resource_files, dlc_root);
DEFINE_MESSAGE(RPC_REQ_GET_TIME);
DEFINE_MESSAGE(RPC_RSP_GET_TIME, time_stamp);
// The answer is checked against prev_version: after a successful push against version 7, the
// server must give 8 or more.
DEFINE_MESSAGE(RPC_REQ_SAVE_WORLD, ticket, data, force, Optional(prev_version), Optional(sync));
DEFINE_MESSAGE(RPC_RSP_SAVE_WORLD, error, version);
DEFINE_MESSAGE(RPC_REQ_RESTORE_WORLD, ticket, Optional(type), Optional(client_version));
DEFINE_MESSAGE(RPC_RSP_RESTORE_WORLD, error, state);
// Here type starts as OTHER_PLAYER, while in RPC_REQ_RESTORE_WORLD it starts as MISMATCH_VERSION.
DEFINE_MESSAGE(RPC_REQ_RESTORE_GAME_BY_PLR_ID, ticket, Optional(type), Optional(client_version), restore_plr_id);
DEFINE_MESSAGE(RPC_RSP_RESTORE_GAME_BY_PLR_ID, error, state);
DEFINE_MESSAGE(RPC_REQ_LOGIN, ticket);
// A response may lack holds_no_world, which then stays 0 and reads as a server that holds the
// world.
DEFINE_MESSAGE(RPC_RSP_LOGIN, session_ticket, Optional(holds_no_world));
DEFINE_MESSAGE(RPC_REQ_SAVE_GPLUS, ticket, gplus, force);
// The error is a plain number here, not an EnumRpcError: 2 says that the account belongs to
// old_player_id.
DEFINE_MESSAGE(RPC_RSP_SAVE_GPLUS, error, old_player_id);
DEFINE_MESSAGE(RPC_REQ_GET_PENDINGS, ticket);
DEFINE_MESSAGE(RPC_RSP_GET_PENDINGS, error, items, state);
DEFINE_MESSAGE(RPC_REQ_APPLY_PENDING, ticket, id);
DEFINE_MESSAGE(RPC_RSP_APPLY_PENDING, error);

}  // namespace mochi
