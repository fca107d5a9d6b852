/*
 * Registers the fields of the pet records, with bounds on the numbers that the care of the cat is
 * tuned by. A bounded number that falls outside is reported while its config is read, and the
 * field keeps its default.
 */
#include "config/pets.h"

#include "config/homes.h"
#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ProtoPet, breed, breed_name, AssetPath(template_), script, start_screen_script, dress_store_script,
              decor_store_script, feed_game_script, love_game_script, Optional(photo_studio_script));
DEFINE_RECORD(ProtoPetTableItem, IdOf<ProtoPet>(proto_id), IdOf<ProtoRoom>(room_id), price);
DEFINE_RECORD(ProtoPetTable, names, list);
DEFINE_RECORD(ProtoLoveGameParticleSystem, name, Within(min_emission, 0, 1e4), Within(max_emission, 0, 1e4),
              Within(min_love_value, 0, 0.99));
// A decrease_interval of 0 is below its bound of 1, so the default of 3600 seconds stays; a
// love_game_scale_fill of 0 gives way to 1 likewise.
DEFINE_RECORD(ProtoCatNeedsTable, max_satiety, Within(decrease_interval, 1, 1e9),
              Within(love_game_scale_fill, 1e-3, 1e6), love_game_gems_reward,
              Within(love_game_decrease_velocity, 0, 1e3), love_game_decrease_delay, love_game_control_point,
              AssetPath(love_game_particle_emitter), love_game_particles, love_game_interval);
DEFINE_RECORD(ConfAnimationTriggersSet, name, anims);
DEFINE_RECORD(ProtoAnimationTriggersLists, sets);
DEFINE_RECORD(ConfAnimationWeight, weight, trigger);
DEFINE_RECORD(ConfAffectionLevel, affection, booster_charge, max_charge);

}  // namespace mochi
