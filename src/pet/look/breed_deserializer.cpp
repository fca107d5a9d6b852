/*
 * Writes a breed onto the model below a root: materials first, then blend shapes, component fields
 * and the animator's floats. The flags thin out the first three, while the animator's entries are
 * applied whatever the flags. Targets are looked up anew by node, class or parameter name, and
 * each value is written at once, so a throw midway leaves the earlier writes in place.
 */
#include "pet/look/breed_deserializer.h"

#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "engine/animation/animator.h"
#include "engine/base/engine_log.h"
#include "engine/render/material.h"
#include "engine/render/mesh/skinned_mesh_renderer.h"
#include "pet/look/breed_filter.h"
#include "ui/object_templates.h"

namespace mochi::BreedDeserializer {

void Deserialize(const Ref<SceneObject>& root, BreedData& data, int32_t flags) {
  // All three filters run before the first write, so a failure in one of them leaves the model
  // untouched.
  const auto materials = BreedDeserializerFilter::FilterMaterials(data.materials, flags);
  const auto blend_shapes = BreedDeserializerFilter::FilterBlendShapes(data.blend_shapes, flags);
  const auto components = BreedDeserializerFilter::FilterComponents(data.components, flags);
  DeserializeMaterials(root, materials);
  DeserializeBlendShapes(root, blend_shapes);
  DeserializeComponents(root, components);
  DeserializeAnimator(root, data.animator);
}

void DeserializeMaterials(const Ref<SceneObject>& root, const std::vector<SerializedMaterial>& materials) {
  for (const SerializedMaterial& record : materials) {
    // When the renderer has no material of that name the list is empty, and the record is skipped
    // without an error.
    for (const Ref<Material>& material : record.FindBelow(root)) {
      for (const SerializedMaterialProperty& property : record.properties) DeserializeProperty(property, *material);
    }
  }
}

void DeserializeProperty(const SerializedMaterialProperty& property, Material& material) {
  using Type = SerializerMaterialPropertyType;
  switch (property.type) {
    case Type::Color: return material.SetColor(property.name, property.color);
    case Type::Vector: return material.SetVector(property.name, property.vector);
    case Type::Range:
    case Type::Float: return material.SetFloat(property.name, property.number);
    case Type::TexEnv:
      return material.SetTexture(property.name, ObjectTemplates::LoadSilent<Texture>(property.texture));
    // Of the declared types, Null is the one that ends up here.
    default: Error::Throw(Format("Shader property is not supported, {0}::{1}", property.name, EnumName(property.type)));
  }
}

void DeserializeBlendShapes(const Ref<SceneObject>& root, const std::vector<SerializedBlendShape>& blend_shapes) {
  const auto mesh_of = [&](const SerializedBlendShape& shape) {
    return EnsureComponent<SkinnedMeshRenderer>(GetChildRecursive(root, shape.node));
  };
  // Clearing takes a pass of its own because several records may share a mesh. With A at 40 and B
  // at 70 on one mesh, clearing just before each write would wipe A when B's turn came. Meshes
  // that no record names keep their weights.
  for (const SerializedBlendShape& shape : blend_shapes) {
    const Ref<SkinnedMeshRenderer> mesh = mesh_of(shape);
    for (int i = 0; i < mesh->blend_shape_count(); ++i) mesh->SetBlendShapeWeight(i, 0);
  }
  for (const SerializedBlendShape& shape : blend_shapes) {
    const Ref<SkinnedMeshRenderer> mesh = mesh_of(shape);
    const int index = mesh->FindBlendShape(shape.name);
    if (index < 0) EngineLog::Info(Format("<color=red> Blend Shape name={0} does not exist!</color>", shape.name));
    mesh->SetBlendShapeWeight(index, shape.value);
  }
}

void DeserializeComponents(const Ref<SceneObject>& root, const std::vector<SerializedComponent>& components) {
  // Find throws for a class that the model lacks, and the components listed before it have then
  // already been changed.
  for (const auto& [type, json] : components) OverwriteFromJson(*SerializedComponent::Find(root, type), json);
}

void DeserializeAnimator(const Ref<SceneObject>& root, std::vector<SerializedAnimatorParameter>& anim_params) {
  const Ref<Animator> animator = root->GetComponentInChildren<Animator>();
  for (const AnimatorParameter& parameter : animator->parameters()) {
    if (parameter.type == ParameterType::Float) {
      // Zeroed first and given the breed's value after the loop, so a float that the breed leaves
      // out ends at 0 rather than at what the last breed set.
      animator->SetFloat(parameter.name, 0);
      continue;
    }
    const auto entry = std::ranges::find(anim_params, parameter.name, &SerializedAnimatorParameter::name);
    if (entry != anim_params.end()) anim_params.erase(entry);
  }
  for (const SerializedAnimatorParameter& entry : anim_params) animator->SetFloat(entry.name, entry.value);
}

}  // namespace mochi::BreedDeserializer
