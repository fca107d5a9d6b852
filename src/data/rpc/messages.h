// The bodies of the server's requests and responses. A `ticket` is the session's, unless it says otherwise.
#pragma once

#include "data/rpc/rpc_errors.h"
#include "data/saved/data_game.h"
#include "data/saved/ledger_rows.h"

namespace mochi {

NAMED_ENUM(EnumRestoreWorldType, MISMATCH_VERSION, NOT_READ_SAVE = 10, OTHER_PLAYER = 20);

// A data file that the client must hold.
struct NetResourceFile : BaseMetaStruct {
  RECORD(NetResourceFile, BaseMetaStruct);
  std::string path;
  std::string url;
  uint32_t crc = 0;
  uint32_t size = 0;
};

struct RPC_REQ_CREATE_PLAYER : BaseMetaStruct {
  RECORD(RPC_REQ_CREATE_PLAYER, BaseMetaStruct);
  std::string client_version;
  uint32_t platform = 0;  // An EnumPlatform.
  uint32_t lang = 0;      // An EnumLanguage.
};

struct RPC_RSP_CREATE_PLAYER : BaseMetaStruct {
  RECORD(RPC_RSP_CREATE_PLAYER, BaseMetaStruct);
  uint32_t stamp = 0;
  uint32_t player_id = 0;
  std::string ext_id;  // The persistent ticket from now on.
};

struct RPC_REQ_SYS_INFO : BaseMetaStruct {
  RECORD(RPC_REQ_SYS_INFO, BaseMetaStruct);
  std::string client_version;
};

struct RPC_RSP_SYS_INFO : BaseMetaStruct {
  RECORD(RPC_RSP_SYS_INFO, BaseMetaStruct);
  uint32_t server_time_stamp = 0;
  std::vector<NetResourceFile> resource_files;
  std::string dlc_root;
};

struct RPC_REQ_GET_TIME : BaseMetaStruct {
  RECORD(RPC_REQ_GET_TIME, BaseMetaStruct);
};

struct RPC_RSP_GET_TIME : BaseMetaStruct {
  RECORD(RPC_RSP_GET_TIME, BaseMetaStruct);
  uint32_t time_stamp = 0;
};

struct RPC_REQ_SAVE_WORLD : BaseMetaStruct {
  RECORD(RPC_REQ_SAVE_WORLD, BaseMetaStruct);
  std::string ticket;
  DataWorld data;
  uint32_t force = 0;
  uint32_t prev_version = 0;  // The version that the server last confirmed.
  uint8_t sync = 0;
};

struct RPC_RSP_SAVE_WORLD : BaseMetaStruct {
  RECORD(RPC_RSP_SAVE_WORLD, BaseMetaStruct);
  EnumRpcError error = EnumRpcError::SUCCESS;
  uint32_t version = 0;
};

struct RPC_REQ_RESTORE_WORLD : BaseMetaStruct {
  RECORD(RPC_REQ_RESTORE_WORLD, BaseMetaStruct);
  std::string ticket;  // The persistent one.
  EnumRestoreWorldType type = EnumRestoreWorldType::MISMATCH_VERSION;
  std::string client_version;
};

struct RPC_RSP_RESTORE_WORLD : BaseMetaStruct {
  RECORD(RPC_RSP_RESTORE_WORLD, BaseMetaStruct);
  EnumRpcError error = EnumRpcError::SUCCESS;
  DataGame state;
};

struct RPC_REQ_RESTORE_GAME_BY_PLR_ID : BaseMetaStruct {
  RECORD(RPC_REQ_RESTORE_GAME_BY_PLR_ID, BaseMetaStruct);
  std::string ticket;
  EnumRestoreWorldType type = EnumRestoreWorldType::OTHER_PLAYER;
  std::string client_version;
  uint32_t restore_plr_id = 0;
};

struct RPC_RSP_RESTORE_GAME_BY_PLR_ID : BaseMetaStruct {
  RECORD(RPC_RSP_RESTORE_GAME_BY_PLR_ID, BaseMetaStruct);
  EnumRpcError error = EnumRpcError::SUCCESS;
  DataGame state;
};

struct RPC_REQ_LOGIN : BaseMetaStruct {
  RECORD(RPC_REQ_LOGIN, BaseMetaStruct);
  std::string ticket;  // The persistent one.
};

struct RPC_RSP_LOGIN : BaseMetaStruct {
  RECORD(RPC_RSP_LOGIN, BaseMetaStruct);
  std::string session_ticket;
  // 1 when the server holds no world of the player, as one that lost every copy of it but its key: a game that holds
  // one then pushes it at once. A server that does not send it holds the world.
  uint8_t holds_no_world = 0;
};

struct RPC_REQ_SAVE_GPLUS : BaseMetaStruct {
  RECORD(RPC_REQ_SAVE_GPLUS, BaseMetaStruct);
  std::string ticket;
  std::string gplus;   // The player's id at the game service.
  uint32_t force = 0;  // 1 takes the account over from another player.
};

struct RPC_RSP_SAVE_GPLUS : BaseMetaStruct {
  RECORD(RPC_RSP_SAVE_GPLUS, BaseMetaStruct);
  static constexpr uint32_t kAccountIsTaken = 2;  // The `error` when it belongs to `old_player_id`.
  uint32_t error = 0;
  uint32_t old_player_id = 0;
};

struct RPC_REQ_GET_PENDINGS : BaseMetaStruct {
  RECORD(RPC_REQ_GET_PENDINGS, BaseMetaStruct);
  std::string ticket;
};

struct RPC_RSP_GET_PENDINGS : BaseMetaStruct {
  RECORD(RPC_RSP_GET_PENDINGS, BaseMetaStruct);
  EnumRpcError error = EnumRpcError::SUCCESS;
  std::vector<DataPending> items;
  std::vector<DataGame> state;  // When there is one, it replaces the running game.
};

struct RPC_REQ_APPLY_PENDING : BaseMetaStruct {
  RECORD(RPC_REQ_APPLY_PENDING, BaseMetaStruct);
  std::string ticket;
  uint32_t id = 0;
};

struct RPC_RSP_APPLY_PENDING : BaseMetaStruct {
  RECORD(RPC_RSP_APPLY_PENDING, BaseMetaStruct);
  uint32_t error = 0;
};

}  // namespace mochi
