/*
 * Registers the fields of the clothes and photo studio records, marking which strings are asset
 * paths, which lists hold ids, and that `default_item` is optional.
 */
#include "config/wardrobe.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ProtoDressable, slots, AssetPath(template_), AssetPath(mask), hide_body, hide_fur);
DEFINE_RECORD(ConfClothesStoreSection, name, icon, IdOf<ProtoDressable>(list));
DEFINE_RECORD(ProtoClothesStore, sections);
DEFINE_RECORD(ProtoPhotoStudioItem, type, AssetPath(icon_template), AssetPath(template_), Optional(default_item));
DEFINE_RECORD(ConfPhotoStudioSection, name, icon, IdOf<ProtoPhotoStudioItem>(list));
DEFINE_RECORD(ProtoPhotoStudio, sections);

}  // namespace mochi
