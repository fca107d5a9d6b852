// The saved rows of the player, their stocks and their variables. Stamps are seconds since 1970, UTC.
#pragma once

#include "data/runtime/record.h"

namespace mochi {

struct DataPlayer {
  VALUE_RECORD(DataPlayer);
  uint32_t id = 0;
  uint32_t location_id = 0;  // The room last chosen.
  uint32_t level = 0;        // How many levels of the main table are won.
  uint32_t last_life_regen_time = 0;
  std::string version;  // Of the client that wrote the save.
  uint32_t reg_time = 0;
  std::string fb_id;
  uint32_t platform = 0;
  std::string ext_id;
  uint32_t infinite_m3_life_until = 0;
  uint32_t last_session_stamp = 0;
  uint32_t login_stamp = 0;
  uint32_t is_banned = 0;
  std::string name;
};

struct DataStock {
  VALUE_RECORD(DataStock);
  uint32_t player_id = 0;
  uint32_t id = 0;
  uint32_t amount = 1;
  uint32_t proto_id = 0;
};

// Carried from load to save; the client makes no use of it.
struct DataLimit {
  VALUE_RECORD(DataLimit);
  uint32_t player_id = 0;
  uint32_t id = 0;
  uint32_t arg = 0;
  uint32_t value = 0;
  uint32_t mtime = 0;
  uint32_t limit_id = 0;
};

// One variable of the saved blackboard.
struct DataVar {
  VALUE_RECORD(DataVar);
  uint32_t player_id = 0;
  uint32_t id = 0;  // The hash of its name.
  double value = 0;
  std::string str_value;
  std::string name;
};

struct DataMatchThreeResult {
  VALUE_RECORD(DataMatchThreeResult);
  uint32_t player_id = 0;
  uint32_t table_id = 0;
  uint32_t level_id = 0;
  uint32_t points = 0;
  uint32_t times_played = 0;
  uint32_t times_won = 0;
  uint32_t times_played_before_win = 0;  // Losses since the last win.
};

}  // namespace mochi
