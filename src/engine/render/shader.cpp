/*
 * Lists every shader as it is constructed, finds them by name for code and for written data, and
 * answers questions about their properties.
 */
#include "engine/render/shader.h"

#include "engine/base/immortal.h"
#include "engine/render/material.h"

namespace engine {

ShaderProperty ShaderProperty::Texture(std::string name) {
  // A scale of 1 and an offset of 0. The Vec4 constructor marks the property as a vector, so the
  // type is corrected afterwards.
  ShaderProperty property(std::move(name), Vec4(1, 1, 0, 0));
  property.type = Type::Texture;
  return property;
}

Shader::Shader(ShaderSource source) : ShaderSource(std::move(source)) {
  // Nothing is ever taken out of this list, so a shader has to live as long as lookups are made.
  Immortal<std::vector<const Shader*>>().push_back(this);
}

const std::vector<const Shader*>& Shader::All() { return Immortal<std::vector<const Shader*>>(); }

const Shader* Shader::Find(std::string_view name) {
  const auto found = std::ranges::find(All(), name, &Shader::name);
  return found == All().end() ? nullptr : *found;
}

uint32_t Shader::OffIn(const Material& material) const {
  uint32_t off = 0;
  for (size_t i = 0; i < off_at_zero.size() && i < 32; ++i) {
    // Bit i stands for off_at_zero[i]: with the first and third at 0, off is 1 + 4 = 5.
    if (material.GetFloat(off_at_zero[i]) == 0) off |= 1u << i;
  }
  return off;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  const auto found = std::ranges::find(properties, name, &ShaderProperty::name);
  return found == properties.end() ? nullptr : &*found;
}

void Codec<const Shader*>::Read(const Value& value, const Shader*& out, const ReadContext&) {
  out = Shader::Find(value.AsText());
  if (out) return;
  std::vector<std::string> known;
  for (const Shader* shader : Shader::All()) known.push_back(shader->name);
  value.Fail(UnknownName("shader", value.AsText(), std::move(known)));
}

}  // namespace engine
