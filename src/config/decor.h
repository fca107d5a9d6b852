// Decor: its prototypes, the rules of placing it, and its store.
#pragma once

#include "config/stocks.h"

namespace mochi {

// FLOOR is 1 and TOY is 6, so a zeroed value names no layer; ProtoStuff therefore sets FLOOR
// explicitly.
NAMED_ENUM(EnumDecorPlacementLayer, FLOOR = 1, WALL, SHELF, SOFA, NEARWALL, TOY);
NAMED_ENUM(EnumRoomCustomizationSlot, WALL = 1, FLOOR, EFFECT);

// Another material for a piece of decor, a wall or a floor.
struct ConfDecorLook : BaseMetaStruct {
  RECORD(ConfDecorLook, BaseMetaStruct);
  std::string name;
  std::string material_path;
};

// Holds what ProtoDecor and ProtoToy share. Store sections and a room's quest decor refer to this
// type by id, rather than to either derived one.
struct ProtoStuff : ProtoUpgrade {
  RECORD(ProtoStuff, ProtoUpgrade);
  std::string template_;
  EnumDecorPlacementLayer layer = EnumDecorPlacementLayer::FLOOR;
  float shadow_x = 0;
  float shadow_y = 0;
  float shadow_offset_x = 0;
  float shadow_offset_y = 0;
  // A flag kept as a number, for this piece alone; ConfDecorPlacementSettings::cant_rotate names
  // whole layers instead.
  uint32_t can_rotate = 1;
};

struct ProtoDecor : ProtoStuff {
  RECORD(ProtoDecor, ProtoStuff);
  std::vector<ConfDecorLook> looks;
};

struct ProtoToy : ProtoDecor {
  RECORD(ProtoToy, ProtoDecor);
  std::vector<std::string> play_animation_triggers;
};

// Derives from ProtoUpgrade directly, so it has no layer, shadow or rotation: it changes a surface
// or effect by `slot` and is not a ProtoStuff.
struct ProtoRoomCustomizer : ProtoUpgrade {
  RECORD(ProtoRoomCustomizer, ProtoUpgrade);
  std::string target;
  std::string material;
  std::string template_;
  // Starts at 0, which is no named slot because WALL is 1.
  EnumRoomCustomizationSlot slot{};
};

struct ProtoCoveredDecor : ConfBase {
  RECORD(ProtoCoveredDecor, ConfBase);
  uint32_t decor = 0;  // What it becomes when uncovered.
  std::string quest_id;
};

// Wraps one group of layers in a record, so that collided_layers_collection can hold a list of
// lists.
struct ConfCollidedLayers : BaseMetaStruct {
  RECORD(ConfCollidedLayers, BaseMetaStruct);
  std::vector<EnumDecorPlacementLayer> collided_layers;
};

// "@game/decor_placement"
struct ConfDecorPlacementSettings : ProtoBase {
  RECORD(ConfDecorPlacementSettings, ProtoBase);
  float scale_delta = 0;
  std::vector<EnumDecorPlacementLayer> cant_rotate;
  std::vector<ConfCollidedLayers> collided_layers_collection;
};

struct ConfDecorSection : BaseMetaStruct {
  RECORD(ConfDecorSection, BaseMetaStruct);
  std::string name;
  ConfAtlasItem icon;
  // Ids of ProtoStuff records.
  std::vector<uint32_t> list;
  uint8_t special = 0;  // Not 0: the section has no tab.
  uint32_t debug = 0;
};

struct ConfHomeSection : BaseMetaStruct {
  RECORD(ConfHomeSection, BaseMetaStruct);
  uint32_t home_id = 0;
  std::vector<ConfDecorSection> sections;
};

// "@game/decor"
struct ProtoDecorTable : ProtoBase {
  RECORD(ProtoDecorTable, ProtoBase);
  std::vector<ConfHomeSection> home_sections;
};

}  // namespace mochi
