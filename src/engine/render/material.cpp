/*
 * Holds a material's values by name and falls back on the shader's defaults. When a material is
 * read from a source, its keys other than the shader are first set aside, then checked and
 * converted once the shader is known, since the shader's property types decide how each is read.
 */
#include "engine/render/material.h"

#include "engine/assets/assets.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// A sprite's path stands for its texture.
Ref<Texture> ReadTexture(const Value& value) {
  if (value.is_null()) return nullptr;
  // Just a scalar can be a sprite's path. Where no sprite results, the value is read as a texture.
  const Ref<Sprite> sprite = value.is_scalar() ? Assets::Load<Sprite>(value.AsText()) : nullptr;
  return sprite ? sprite->texture : ReadValue<Ref<Texture>>(value);
}

Vec4 ReadVector(const Value& value) {
  const bool is_color = value.is_scalar() && value.AsText().starts_with('#');
  return is_color ? ReadValue<Color>(value).ToVec4() : ReadValue<Vec4>(value);
}

}  // namespace

REGISTER_ASSET(Material);

void Material::Describe(Description<Material>& d) {
  d.Property("shader", &Material::shader, &Material::set_shader);
  d.OtherKeys([](Material& material, const Value& entry) { material.unread_.push_back(entry); });
  d.AfterRead(&Material::ReadProperties);
}

Material::Material() : Material(Shader::Find("Lit")) {}

Ref<Material> Material::MakeInstance() const {
  // The copy has its own list of settings, but refers to the same shader and textures.
  const Ref<Material> copy = New<Material>(*this);
  copy->set_name(name() + " (Instance)");
  copy->set_path("");
  return copy;
}

void Material::set_shader(const Shader* shader) {
  if (!shader) throw Exception(fmt::format("The material '{}' can't do without a shader", name()));
  shader_ = shader;
  render_queue_ = shader->render_queue();
}

Vec4 Material::GetVector(std::string_view name) const {
  // An entry may hold a texture and no value, and then the shader's default still applies.
  if (const Setting* setting = Find(name); setting && setting->value) return *setting->value;
  const ShaderProperty* property = shader_->FindProperty(name);
  return property ? property->value : Vec4(0);
}

Ref<Texture> Material::GetTexture(std::string_view name) const {
  const Setting* setting = Find(name);
  return setting ? setting->texture : nullptr;
}

const Material::Setting* Material::Find(std::string_view name) const {
  const auto found = std::ranges::find(settings_, name, &Setting::name);
  return found == settings_.end() ? nullptr : &*found;
}

// Adding an entry can move the others, so a reference or pointer from here or from Find mustn't be
// kept across it.
Material::Setting& Material::Entry(std::string_view name) {
  const auto found = std::ranges::find(settings_, name, &Setting::name);
  return found == settings_.end() ? settings_.emplace_back(std::string(name)) : *found;
}

void Material::ReadProperties() {
  // Empties the list first, so that a later read doesn't apply these entries again.
  for (const Value& entry : std::exchange(unread_, {})) {
    // "_MainTex_ST" sets the vector of "_MainTex": scale in x and y, offset in z and w. It shares
    // one entry with the texture.
    const bool is_placement = entry.key().ends_with("_ST");
    const std::string name = entry.key().substr(0, entry.key().size() - (is_placement ? 3 : 0));
    const ShaderProperty* property = shader_->FindProperty(name);
    if (!property) {
      std::vector<std::string> known{"shader"};
      for (const ShaderProperty& other : shader_->properties) known.push_back(other.name);
      entry.Fail(UnknownName("property", entry.key(), std::move(known)));
    }
    if (property->type == ShaderProperty::Type::Texture && !is_placement) {
      SetTexture(name, ReadTexture(entry));
    } else {
      SetVector(name, property->type == ShaderProperty::Type::Float ? Vec4(entry.AsFloat()) : ReadVector(entry));
    }
  }
}

}  // namespace engine
