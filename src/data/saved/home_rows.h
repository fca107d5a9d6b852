// The saved rows of the home: rooms, decor and the shop's marks of what is new.
#pragma once

#include "data/runtime/record.h"

namespace mochi {

NAMED_ENUM(EnumNewItemCategory, SHOP_NEW_IDS = 10, SHOP_NEW_CLOTHES_IDS = 20);

// One placed piece of decor.
struct DataStuff {
  VALUE_RECORD(DataStuff);
  uint32_t player_id = 0;
  uint32_t id = 0;
  uint32_t proto_id = 0;
  uint32_t location_id = 0;
  float x = 0;
  float y = 0;
  float z = 0;
  float scale = 1;
  float rotation = 0;  // Degrees about the vertical.
  uint32_t parent_id = 0;
  std::string look;
  std::string quest_id;
};

struct DataCoveredDecor {
  VALUE_RECORD(DataCoveredDecor);
  uint32_t player_id = 0;
  uint32_t id = 0;
  uint32_t proto_id = 0;
  uint32_t location_id = 0;
  float x = 0;
  float y = 0;
  float z = 0;
  float scale_x = 1;
  float scale_y = 1;
  float scale_z = 1;
  float rotate_x = 0;
  float rotate_y = 0;
  float rotate_z = 0;
  uint32_t unlock_timestamp = 0;  // When the cleaning is done; 0 until it is started.
};

// One room that the player has.
struct DataLocation {
  VALUE_RECORD(DataLocation);
  uint32_t player_id = 0;
  uint32_t proto_id = 0;
  uint32_t xp = 0;
  uint32_t unlock_time = 0;
  uint32_t opened = 0;
  uint32_t visited = 0;
  std::string floor_look;
  std::string wall_look;
};

struct DataNewItem {
  VALUE_RECORD(DataNewItem);
  uint32_t player_id = 0;
  uint32_t proto_id = 0;
  EnumNewItemCategory category{};
};

}  // namespace mochi
