// A breed: how to dress the one cat model. It is kept as a JSON text.
#pragma once

#include "core/prelude.h"

namespace engine {
class Material;
}

namespace mochi {

NAMED_ENUM(SexType, Male, Female);
NAMED_ENUM(SerializerMaterialPropertyType, Color, Vector, Range, Float, TexEnv, Null);

struct BreedInfo {
  static void Describe(Description<BreedInfo>& d);

  std::string name;
  std::string subclass;
  std::string id;
  SexType sex = SexType::Male;
};

// Only the value that suits the type counts.
struct SerializedMaterialProperty {
  static void Describe(Description<SerializedMaterialProperty>& d);

  int32_t index = 0;
  std::string name;
  SerializerMaterialPropertyType type = SerializerMaterialPropertyType::Color;
  float number = 0;
  Color color;
  std::string texture;
  Vec4 vector{0};
};

struct SerializedMaterial {
  static void Describe(Description<SerializedMaterial>& d);

  static std::string CleanName(std::string name);
  bool Compare(const Material& material) const;
  // The node's own copies of the material that this is about. Throws when there is no such node or renderer.
  std::vector<Ref<Material>> FindBelow(const Ref<SceneObject>& root) const;

  std::string node;
  std::string name;
  std::vector<SerializedMaterialProperty> properties;
};

struct SerializedBlendShape {
  static void Describe(Description<SerializedBlendShape>& d);

  int32_t index = 0;
  std::string node;
  std::string name;
  float value = 0;
};

struct SerializedComponent {
  static void Describe(Description<SerializedComponent>& d);

  // The first component of the class on or below the root. Throws when there is none.
  static Ref<Component> Find(const Ref<SceneObject>& root, std::string_view component_type);
  static SerializedComponent Serialize(const Ref<SceneObject>& root, std::string_view component_type);

  std::string type;
  std::string json;
};

struct SerializedAnimatorParameter {
  static void Describe(Description<SerializedAnimatorParameter>& d);

  int32_t index = 0;
  std::string name;
  float value = 0;
};

struct BreedData {
  static void Describe(Description<BreedData>& d);
  static BreedData Parse(std::string_view breed_text);

  std::string version;
  BreedInfo info;
  std::vector<SerializedMaterial> materials;
  std::vector<SerializedBlendShape> blend_shapes;
  std::vector<SerializedComponent> components;
  std::vector<SerializedAnimatorParameter> animator;
};

// The nodes whose cameras draw the layers of the coat.
namespace BakingNodes {

inline constexpr std::string_view kColor = "ColorLayer";
inline constexpr std::string_view kFur = "FurLayer";
inline constexpr std::string_view kFatness = "FatnessLayer";
inline constexpr std::string_view kClothes = "ClothesLayer";

}  // namespace BakingNodes
}  // namespace mochi
