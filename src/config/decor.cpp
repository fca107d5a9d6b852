/*
 * Registers the fields of decor prototypes, placement rules and the store's sections, marking
 * which strings are asset paths and which numbers are ids of other records.
 */
#include "config/decor.h"

#include "config/homes.h"
#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfDecorLook, name, AssetPath(material_path));
DEFINE_RECORD(ProtoStuff, AssetPath(template_), layer, shadow_x, shadow_y, shadow_offset_x, shadow_offset_y,
              can_rotate);
DEFINE_RECORD(ProtoDecor, looks);
DEFINE_RECORD(ProtoToy, play_animation_triggers);
DEFINE_RECORD(ProtoRoomCustomizer, target, AssetPath(material), AssetPath(template_), slot);
DEFINE_RECORD(ProtoCoveredDecor, IdOf<ProtoDecor>(decor), quest_id);
DEFINE_RECORD(ConfCollidedLayers, collided_layers);
DEFINE_RECORD(ConfDecorPlacementSettings, scale_delta, cant_rotate, collided_layers_collection);
DEFINE_RECORD(ConfDecorSection, name, icon, IdOf<ProtoStuff>(list), special, debug);
// ProtoHome needs homes.h, which itself includes decor.h; keep that include in this file, as
// moving it into decor.h would make a cycle.
DEFINE_RECORD(ConfHomeSection, IdOf<ProtoHome>(home_id), sections);
DEFINE_RECORD(ProtoDecorTable, home_sections);

}  // namespace mochi
