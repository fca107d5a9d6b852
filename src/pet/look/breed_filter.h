// Lets a developer try on only some of a breed. The game itself passes no flags, which means all of it.
#pragma once

#include "pet/look/breed_data.h"

namespace mochi::BreedDeserializerFilter {

enum Flag : int32_t {
  Fur = 2,
  Fatness = 4,
  FurTex = 8,
  FatTex = 16,
  ColorTex = 32,
  Blendshapes = 64,
  Components = 128,
  All = 256,  // Wins over every other.
  None = 512,
};

inline bool IsSet(int32_t flags, Flag flag) { return (flags & flag) != 0; }

bool FilterMaterialProperty(const SerializedMaterial& mat, const SerializedMaterialProperty& property, int32_t flags);

// Unlike the other two, it drops properties from the records that it is given.
std::vector<SerializedMaterial> FilterMaterials(std::vector<SerializedMaterial>& mats, int32_t flags);
std::vector<SerializedBlendShape> FilterBlendShapes(const std::vector<SerializedBlendShape>& shapes, int32_t flags);
std::vector<SerializedComponent> FilterComponents(const std::vector<SerializedComponent>& components, int32_t flags);

}  // namespace mochi::BreedDeserializerFilter
