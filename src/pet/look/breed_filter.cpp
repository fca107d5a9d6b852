/*
 * Cuts a breed down to the parts that the flags ask for. Flags of 0 or with All keep everything,
 * and None without All keeps nothing from these filters. Otherwise materials lose single
 * properties, while blend shapes and components stay or go as whole lists, except that blend
 * shapes bring the shift of the eyes with them.
 */
#include "pet/look/breed_filter.h"

#include "engine/reflect/json.h"

namespace mochi::BreedDeserializerFilter {
namespace {

using Type = SerializerMaterialPropertyType;

bool KeepsAll(int32_t flags) { return flags == 0 || IsSet(flags, All); }
// All is tested before None: None | All, 768, keeps everything, while None | Blendshapes, 576,
// keeps nothing.
bool Keeps(int32_t flags, Flag flag) { return KeepsAll(flags) || (!IsSet(flags, None) && IsSet(flags, flag)); }

bool IsFloat(const SerializedMaterialProperty& property) {
  return property.type == Type::Range || property.type == Type::Float;
}

// Where the eyes sit goes with the shape of the head.
SerializedComponent OnlyTheShift(const SerializedComponent& eyes) {
  // Builds a new map from the two shift members alone, so the other fields of the eyes never reach
  // the model.
  Value shift = Value::Map();
  const Value all = ParseJson(eyes.json);
  for (const Value& member : all.AsMap()) {
    if (member.key() == "shiftHor" || member.key() == "shiftVer") shift.Set(member.key(), member);
  }
  return {eyes.type, ToJson(shift)};
}

}  // namespace

// The first group that is asked for and is about this material decides.
bool FilterMaterialProperty(const SerializedMaterial& mat, const SerializedMaterialProperty& property, int32_t flags) {
  const auto on_layer = [&](Flag flag, std::string_view node) { return IsSet(flags, flag) && mat.node == node; };
  const auto on_head = [&](Flag flag) { return on_layer(flag, "pHead") && mat.name == "MochiFur"; };
  const auto named = [&](std::initializer_list<std::string_view> names) {
    return std::ranges::count(names, property.name) > 0;
  };
  const bool is_texture = property.type == Type::TexEnv;

  // The order of these tests matters, as each one that matches returns. With Fur | FurTex, 10, a
  // texture on the fur layer stops here and is dropped.
  if (on_layer(Fur, BakingNodes::kFur)) return IsFloat(property);
  if (on_head(Fur)) return named({"_FurLength", "_FurFatRatio", "_HairThinness", "_HairShading", "_SkinAlpha"});
  if (on_layer(Fatness, BakingNodes::kFatness)) return IsFloat(property);
  if (on_head(Fatness)) return named({"_FatnessOverall"});
  if (on_layer(FurTex, BakingNodes::kFur)) return is_texture;
  if (on_head(FurTex)) return named({"_NoiseTex", "_LayerOpacity"});
  // A property that no requested group covers ends up false here.
  return is_texture && (on_layer(FatTex, BakingNodes::kFatness) || on_layer(ColorTex, BakingNodes::kColor));
}

std::vector<SerializedMaterial> FilterMaterials(std::vector<SerializedMaterial>& mats, int32_t flags) {
  if (KeepsAll(flags)) return mats;
  if (IsSet(flags, None)) return {};
  for (SerializedMaterial& mat : mats) {
    // Edits the caller's records, so a handle that stores the data afterwards keeps the thinned
    // lists. A record left without properties stays, and its node must still exist.
    std::erase_if(mat.properties, [&](const auto& property) { return !FilterMaterialProperty(mat, property, flags); });
  }
  return mats;
}

std::vector<SerializedBlendShape> FilterBlendShapes(const std::vector<SerializedBlendShape>& shapes, int32_t flags) {
  if (Keeps(flags, Blendshapes)) return shapes;
  return {};
}

std::vector<SerializedComponent> FilterComponents(const std::vector<SerializedComponent>& components, int32_t flags) {
  if (Keeps(flags, Components)) return components;
  // Reached without Components: the blend shapes still need the eyes moved to suit the head.
  if (!Keeps(flags, Blendshapes)) return {};
  const auto eyes = std::ranges::find(components, "Eyes", &SerializedComponent::type);
  Error::Verify(eyes != components.end(), "The breed has no Eyes");
  return {OnlyTheShift(*eyes)};
}

}  // namespace mochi::BreedDeserializerFilter
