// A shader and values for its properties. The values outlast a change of shader.
#pragma once

#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

class Material : public Asset {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";

  static void Describe(Description<Material>& d);

  // With the shader "Lit".
  Material();
  explicit Material(const Shader* shader) { set_shader(shader); }

  // A copy for one renderer, with " (Instance)" added to its name.
  Ref<Material> MakeInstance() const;

  const Shader* shader() const { return shader_; }
  // Also goes back to the shader's own render queue. Throws for null.
  void set_shader(const Shader* shader);
  // From Shader::kTranslucentQueue on, it is sorted among the sprites.
  int render_queue() const { return render_queue_; }
  void set_render_queue(int queue) { render_queue_ = queue; }

  // Whether its shader has it. Any name can be set; one that is unset reads as the shader's default, or else as zero.
  bool HasProperty(std::string_view name) const { return shader_->FindProperty(name) != nullptr; }
  Vec4 GetVector(std::string_view name) const;
  float GetFloat(std::string_view name) const { return GetVector(name).x; }
  Color GetColor(std::string_view name) const { return Color::FromVec4(GetVector(name)); }
  Ref<Texture> GetTexture(std::string_view name) const;
  Vec2 GetTextureScale(std::string_view name) const { return GetVector(name); }
  Vec2 GetTextureOffset(std::string_view name) const { return {GetVector(name).z, GetVector(name).w}; }

  void SetVector(std::string_view name, Vec4 value) { Entry(name).value = value; }
  void SetFloat(std::string_view name, float value) { SetVector(name, Vec4(value)); }
  void SetColor(std::string_view name, Color color) { SetVector(name, color.ToVec4()); }
  void SetTexture(std::string_view name, Ref<Texture> texture) { Entry(name).texture = std::move(texture); }
  void SetTextureScale(std::string_view name, Vec2 scale) { SetVector(name, {scale, GetTextureOffset(name)}); }
  void SetTextureOffset(std::string_view name, Vec2 offset) { SetVector(name, {GetTextureScale(name), offset}); }

 private:
  struct Setting {
    std::string name;
    std::optional<Vec4> value;
    Ref<Texture> texture;
  };

  const Setting* Find(std::string_view name) const;
  Setting& Entry(std::string_view name);
  void ReadProperties();

  const Shader* shader_ = nullptr;
  int render_queue_ = 0;
  std::vector<Setting> settings_;
  std::vector<Value> unread_;  // A source's properties wait here until its shader is known.
};

}  // namespace engine
