// The numbers that the player reads in an error window, and can quote to support.
#pragma once

#include <cstdint>

namespace mochi {

enum class ErrCode : int32_t {
  SYS_INFO_RPC_FAILED = 90,
  EXT_FILES_SYNC_FAILED = 91,
  EXT_FILES_WRITE_FAILED = 92,  // The device would not take a data file.
  EXT_FILES_SYNC_NO_FILES = 93,
  CREATE_PLAYER_RPC_FAILED = 100,
  LOGIN_RPC_FAILED = 110,
  RESTORE_GAME_BY_ID_RPC_FAILED = 300,
  RESTORE_GAME_BY_ID_ERR = 400,
  SAVE_GAME_SERVICE_RPC_FAILED = 500,
};

}  // namespace mochi
