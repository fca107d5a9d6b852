// What the cat wears, and what the photo studio puts round it.
#pragma once

#include "config/stocks.h"

namespace mochi {

// Numbering starts at 1 and runs to 7 for CAPE, so a zero value names no slot.
NAMED_ENUM(EnumDressSlots, HEAD_HAT = 1, SUIT, SHIRT, PANTS, SHOES, ACCESSORY, CAPE);
NAMED_ENUM(EnumPhotoStudioItem, BACKGROUND, STICKER, MASK);

struct ProtoDressable : ProtoUpgrade {
  RECORD(ProtoDressable, ProtoUpgrade);
  // A list, because one item can take several slots at once, such as SHIRT and PANTS.
  std::vector<EnumDressSlots> slots;
  std::string template_;
  std::string mask;
  uint8_t hide_body = 0;
  uint8_t hide_fur = 0;
};

struct ConfClothesStoreSection : BaseMetaStruct {
  RECORD(ConfClothesStoreSection, BaseMetaStruct);
  std::string name = "Untitled";
  ConfAtlasItem icon;
  // Ids of ProtoDressable records, not the records themselves; each has to be looked up in the
  // config store.
  std::vector<uint32_t> list;
};

// "@game/clothes"
struct ProtoClothesStore : ProtoBase {
  RECORD(ProtoClothesStore, ProtoBase);
  std::vector<ConfClothesStoreSection> sections;
};

struct ProtoPhotoStudioItem : ProtoUpgrade {
  RECORD(ProtoPhotoStudioItem, ProtoUpgrade);
  // BACKGROUND is the first enumerator, 0, so a zeroed value and this default agree.
  EnumPhotoStudioItem type = EnumPhotoStudioItem::BACKGROUND;
  std::string icon_template;
  std::string template_;  // A sprite.
  bool default_item = false;
};

struct ConfPhotoStudioSection : BaseMetaStruct {
  RECORD(ConfPhotoStudioSection, BaseMetaStruct);
  std::string name = "Untitled";
  ConfAtlasItem icon;
  // Ids too, but of ProtoPhotoStudioItem records.
  std::vector<uint32_t> list;
};

// "@game/photo_studio"
struct ProtoPhotoStudio : ProtoBase {
  RECORD(ProtoPhotoStudio, ProtoBase);
  std::vector<ConfPhotoStudioSection> sections;
};

}  // namespace mochi
