// The saved rows of the player's cats and what they wear.
#pragma once

#include "data/runtime/record.h"

namespace mochi {

NAMED_ENUM(EnumSex, UNDEFINED, MALE, FEMALE);

struct DataPet {
  VALUE_RECORD(DataPet);
  uint32_t player_id = 0;
  uint32_t id = 0;
  uint32_t proto_id = 0;
  EnumSex sex = EnumSex::MALE;
  uint32_t satiety_last_step_timestamp = 0;
  uint32_t satiety_time = 0;  // The satiety itself, despite the name.
  uint32_t room_id = 0;
  uint32_t love_game_complete_time = 0;
  std::string name;
};

struct DataPetDress {
  VALUE_RECORD(DataPetDress);
  uint32_t player_id = 0;
  uint32_t id = 0;
  uint32_t pet_id = 0;
  uint32_t proto_id = 0;
};

}  // namespace mochi
