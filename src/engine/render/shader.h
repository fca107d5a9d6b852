// How a material colours a mesh: named properties, and two pieces of GLSL that the back end builds into a program.
//
//   const Shader kGlow({.name = "Glow", .properties = {{"_Color", kWhite}}, .fragment = R"(
//     vec4 Shade() { return _Color * v_color; }
//   )"});
//
// Each property is declared for both pieces as a uniform of its name. A texture also gets `vec4 NAME_ST`, its scale
// and offset; it holds premultiplied colours, and is white when unset. See shaders/common.cpp for what else they have.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/codec.h"

namespace engine {

class Material;

enum class Blend : uint8_t { Opaque, Alpha, Additive };

struct ShaderProperty {
  enum class Type : uint8_t { Float, Vector, Texture };

  ShaderProperty(std::string name, float value) : name(std::move(name)), type(Type::Float), value(value) {}
  ShaderProperty(std::string name, Vec4 value) : name(std::move(name)), type(Type::Vector), value(value) {}
  ShaderProperty(std::string name, Color color) : ShaderProperty(std::move(name), color.ToVec4()) {}
  static ShaderProperty Texture(std::string name);

  std::string name;
  Type type;
  Vec4 value;  // The default. For a texture, its scale and offset.
};

struct ShaderSource {
  std::string name;
  std::vector<ShaderProperty> properties;
  // May define `void Displace(inout Vertex v)`, and outputs of its own. It may also define `vec4 Prepare(Vertex v)`,
  // which is worked out once for each vertex, whatever its layer, and which `Displace` reads as `a_prepared`. A
  // vertex's prepared value is kept until the material or the vertex's rest, uv or colour change, so `Prepare` reads
  // only those and the material's properties: its `v` has no position or normal, and its layer is 0.
  std::string vertex;
  std::string fragment;  // Defines `vec4 Shade()`, which gives a colour with straight alpha.
  Blend blend = Blend::Opaque;
  bool writes_depth = true;
  bool two_sided = false;
  int layers = 1;  // The mesh is drawn this many times, with `v.layer` going from 0 to 1.
  // Of a shader that prepares and has several layers: the component of `a_prepared` (0 to 3) without which the layers
  // past the first show nothing. A triangle that has it at 0 or below at each corner is left out of them, so `Shade`
  // must discard all of such a triangle there. -1 when every layer draws every triangle.
  int later_layers_need = -1;
  // Of a shader with several layers: whether, with that material, every pixel that the first layer does not discard
  // has an alpha of 1, so that the blend would leave nothing of what lies under it and the layer is drawn without.
  // Null when it may not.
  bool (*first_layer_covers)(const Material& material) = nullptr;
  // How far `Displace` may move a vertex from where the mesh has it, in the mesh's units once multiplied by the mesh's
  // scale, `length(u_local_to_world[1].xyz)`, as `Displace` does. Null when it moves none.
  float (*reach)(const Material& material) = nullptr;
  // Float properties that guard work which a material with one of them at 0 does not need: it is drawn by a program in
  // which the property is the constant 0, so that what it guards is left out of the program, not only passed by.
  std::vector<std::string> off_at_zero;
};

// Define it statically, beside the code that uses it.
class Shader : public ShaderSource {
 public:
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTranslucentQueue = 3000;

  explicit Shader(ShaderSource source);
  Shader(const Shader&) = delete;

  // Null when there is none.
  static const Shader* Find(std::string_view name);
  static const std::vector<const Shader*>& All();

  const ShaderProperty* FindProperty(std::string_view name) const;
  int render_queue() const { return blend == Blend::Opaque ? kOpaqueQueue : kTranslucentQueue; }

  bool prepares() const { return vertex.find("vec4 Prepare(Vertex v)") != std::string::npos; }

  // The two whole stages, in GLSL ES 3.
  std::string VertexStage() const;
  // With `first_layer_alone`, for drawing the first layer on its own: `v_layer` is the constant 0, so that what the
  // layers past it alone do is left out of the program, not only passed by. Likewise each of `off_at_zero` whose bit
  // is set in `off`.
  std::string FragmentStage(bool first_layer_alone = false, uint32_t off = 0) const;
  // The bits of those of `off_at_zero` that are 0 in the material.
  uint32_t OffIn(const Material& material) const;
  // Of a shader that prepares: a vertex stage whose output `o_prepared` is each vertex's prepared value.
  std::string PrepareStage() const;
};

// A field of this type is written as a shader's name.
template <>
struct Codec<const Shader*> {
  static void Read(const Value& value, const Shader*& out, const ReadContext&);
};

}  // namespace engine
