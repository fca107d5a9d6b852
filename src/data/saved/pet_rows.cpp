/*
 * Defines the records of cats and their clothes. A new DataPet is MALE, not UNDEFINED, and its sex
 * is Optional.
 */
#include "data/saved/pet_rows.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_VALUE_RECORD(DataPet, player_id, id, proto_id, Optional(sex), satiety_last_step_timestamp, satiety_time,
                    Optional(room_id), Optional(love_game_complete_time), Optional(name));
DEFINE_VALUE_RECORD(DataPetDress, player_id, id, pet_id, proto_id);

}  // namespace mochi
