/*
 * Reads a breed's JSON text into plain records, and finds the parts of a live model that those
 * records name. Parse fills the whole tree through the Describe tables; material and component
 * records can then search below a root for their targets. A search that must succeed throws, while
 * a material name that matches nothing just gives an empty list.
 */
#include "pet/look/breed_data.h"

#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "engine/reflect/json.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace mochi {

void BreedInfo::Describe(Description<BreedInfo>& d) {
  // The quoted names here and in the other tables are the keys of the breed texts, so renaming one
  // cuts it off from the texts already written.
  d.Field("name", &BreedInfo::name);
  d.Field("subclass", &BreedInfo::subclass);
  d.Field("id", &BreedInfo::id);
  d.Field("sex", &BreedInfo::sex);
}

void SerializedMaterialProperty::Describe(Description<SerializedMaterialProperty>& d) {
  using Self = SerializedMaterialProperty;
  d.Field("index", &Self::index);
  d.Field("name", &Self::name);
  d.Field("type", &Self::type);
  d.Field("number", &Self::number);
  d.Field("color", &Self::color);
  d.Field("texture", &Self::texture);
  d.Field("vector", &Self::vector);
}

void SerializedMaterial::Describe(Description<SerializedMaterial>& d) {
  d.Field("node", &SerializedMaterial::node);
  d.Field("name", &SerializedMaterial::name);
  d.Field("properties", &SerializedMaterial::properties);
}

std::string SerializedMaterial::CleanName(std::string name) {
  static constexpr std::string_view kMark = " (Instance)";
  // Removes every mark, since a copy of a copy carries several: "Coat (Instance) (Instance)"
  // becomes "Coat".
  for (size_t at; (at = name.find(kMark)) != name.npos;) name.erase(at, kMark.size());
  return name;
}

bool SerializedMaterial::Compare(const Material& material) const {
  // Both sides are cleaned, so it does not matter which of them was saved or copied with the mark.
  return CleanName(name) == CleanName(material.name());
}

std::vector<Ref<Material>> SerializedMaterial::FindBelow(const Ref<SceneObject>& root) const {
  std::vector<Ref<Material>> found = EnsureComponent<Renderer>(GetChildRecursive(root, node))->materials();
  // Empty material slots go first, before Compare would dereference them. Several slots may match,
  // and all of those are returned.
  std::erase_if(found, [&](const Ref<Material>& material) { return !material || !Compare(*material); });
  return found;
}

void SerializedBlendShape::Describe(Description<SerializedBlendShape>& d) {
  d.Field("index", &SerializedBlendShape::index);
  d.Field("node", &SerializedBlendShape::node);
  d.Field("name", &SerializedBlendShape::name);
  d.Field("value", &SerializedBlendShape::value);
}

void SerializedComponent::Describe(Description<SerializedComponent>& d) {
  d.Field("type", &SerializedComponent::type);
  // Stays an unparsed string inside the breed's JSON until the component is filtered or applied.
  d.Field("json", &SerializedComponent::json);
}

Ref<Component> SerializedComponent::Find(const Ref<SceneObject>& root, std::string_view component_type) {
  const ClassInfo* wanted = Classes::Find(Classes::Family::Component, component_type);
  Error::Verify(wanted != nullptr, "No component class {0}", component_type);
  for (const Ref<Component>& component : GetComponentsR<Component>(root)) {
    // Compares the exact class, so a component of a derived class is passed over.
    if (Classes::Of(*component).info == wanted) return component;
  }
  Error::Throw(Format("No component {0} in {1}", component_type, root->path()));
}

SerializedComponent SerializedComponent::Serialize(const Ref<SceneObject>& root, std::string_view component_type) {
  // The inverse of DeserializeComponents: the live fields are saved beside the class name by which
  // Find will look the component up again.
  return {std::string(component_type), FieldsToJson(*Find(root, component_type))};
}

void SerializedAnimatorParameter::Describe(Description<SerializedAnimatorParameter>& d) {
  d.Field("index", &SerializedAnimatorParameter::index);
  d.Field("name", &SerializedAnimatorParameter::name);
  d.Field("value", &SerializedAnimatorParameter::value);
}

void BreedData::Describe(Description<BreedData>& d) {
  d.Field("version", &BreedData::version);
  d.Field("info", &BreedData::info);
  d.Field("materials", &BreedData::materials);
  d.Field("blend_shapes", &BreedData::blend_shapes);
  d.Field("components", &BreedData::components);
  d.Field("animator", &BreedData::animator);
}

BreedData BreedData::Parse(std::string_view breed_text) { return ReadValue<BreedData>(ParseJson(breed_text)); }

}  // namespace mochi
