// What the pieces of every mesh shader are built into.
#include "engine/render/shader.h"

namespace engine {
namespace {

// GLSL wants the version before all else, so the string starts with it on its first line and this
// piece leads every stage.
constexpr std::string_view kShared = R"(#version 300 es
precision highp float;
uniform vec3 u_sky, u_ground, u_key, u_rim, u_crease;
uniform vec3 u_to_light;
)";

// Light is soft enough to be worked out for each vertex, which leaves a plain pixel almost nothing to do.
constexpr std::string_view kVertexHead = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_rest;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_color;
layout(location = 5) in float a_openness;
layout(location = 6) in float a_glow;
uniform mat4 u_local_to_world, u_world_to_clip;
uniform mat3 u_normal_to_world;
uniform int u_first_layer;  // Of the instances drawn.
uniform vec4 u_viewer;  // Its position, or with w = 0 the direction to it.
out vec4 v_color;
out vec3 v_normal, v_to_viewer, v_rest, v_light;
out vec2 v_uv;
out float v_rim, v_layer;

struct Vertex {
  vec3 position;  // In the world, as is the normal.
  vec3 normal;
  vec3 rest;
  vec2 uv;
  vec4 color;
  float layer;
};

vec3 LightOn(vec3 normal) {
  float key = smoothstep(-0.45, 1.0, dot(normal, u_to_light));
  vec3 light = mix(u_ground, u_sky, normal.y * 0.5 + 0.5) + u_key * key;
  vec3 bounced = u_crease * (0.5 + 0.5 * a_color.rgb);  // So a crease deepens a colour, and does not grey it.
  return mix(light * mix(bounced, vec3(1), a_openness), vec3(1), a_glow);
}
)";

// Displace runs before anything is derived from the vertex, so light, rim and clip position all
// follow the moved one. It must leave the normal at unit length, as nothing normalizes it
// afterwards. The layer counts from u_first_layer: with a step of 0.25, a first layer of 1 and
// instance 1 give 0.5.
constexpr std::string_view kVertexMain = R"(
void main() {
  Vertex v = Vertex((u_local_to_world * vec4(a_position, 1)).xyz, normalize(u_normal_to_world * a_normal), a_rest,
                    a_uv, a_color, float(gl_InstanceID + u_first_layer) * LAYER_STEP);
  Displace(v);
  v_color = v.color;
  v_normal = v.normal;
  v_to_viewer = normalize(u_viewer.xyz - v.position * u_viewer.w);
  v_rest = v.rest;
  v_uv = v.uv;
  v_layer = v.layer;
  v_light = LightOn(v.normal);
  float edge = 1.0 - abs(dot(v.normal, v_to_viewer));
  v_rim = edge * edge * edge * a_openness;
  gl_Position = u_world_to_clip * vec4(v.position, 1);
}
)";

// Takes the next location after the seven inputs of kVertexHead.
constexpr std::string_view kPreparedInput = "layout(location = 7) in vec4 a_prepared;\n";

constexpr std::string_view kPrepareMain = R"(
out vec4 o_prepared;

void main() { o_prepared = Prepare(Vertex(vec3(0), vec3(0), a_rest, a_uv, a_color, 0.0)); }
)";

// Interpolation shortens the normal and the direction to the viewer, so Highlight normalizes both
// again. Sample undoes the premultiplied alpha: a red of 0.25 at an alpha of 0.5 becomes 0.5. The
// floor of 0.001 keeps a clear texel from dividing by 0.
constexpr std::string_view kFragmentHead = R"(
in vec4 v_color;
in vec3 v_normal, v_to_viewer, v_rest, v_light;
in vec2 v_uv;
in float v_rim, v_layer;
out vec4 o_color;

vec3 Lit(vec3 color) { return color * v_light + u_rim * v_rim; }

// The key light's reflection, from 0 to 1.
float Highlight(float tightness) {
  float facing = dot(normalize(v_normal), normalize(normalize(v_to_viewer) + u_to_light));
  return pow(max(facing, 0.0), tightness);
}

// With straight alpha.
vec4 Sample(sampler2D picture, vec4 placement, vec2 uv) {
  vec4 texel = texture(picture, uv * placement.xy + placement.zw);
  return vec4(texel.rgb / max(texel.a, 0.001), texel.a);
}
)";

std::string Uniforms(const Shader& shader) {
  // Indexed by ShaderProperty::Type, so the order must match that enum. A texture named "_MainTex"
  // yields both a sampler and the vec4 "_MainTex_ST".
  static constexpr const char* kForms[] = {"uniform float {0};\n", "uniform vec4 {0};\n",
                                           "uniform sampler2D {0};\nuniform vec4 {0}_ST;\n"};
  std::string text;
  for (const ShaderProperty& property : shader.properties) {
    text += fmt::format(fmt::runtime(kForms[static_cast<int>(property.type)]), property.name);
  }
  return text;
}

}  // namespace

std::string Shader::VertexStage() const {
  // A plain search of the text. The main function calls Displace in any case, so a shader without
  // one gets an empty one.
  const bool displaces = vertex.find("void Displace") != std::string::npos;
  // The step makes the last layer reach 1: five layers lie at 0, 0.25, 0.5, 0.75 and 1. A single
  // layer gets 0, which avoids dividing by 0. The format always writes a decimal point, which
  // makes it a float in GLSL. The shader's own piece follows kVertexHead and the prepared input
  // because it uses what they declare.
  return fmt::format("{}#define LAYER_STEP {:f}\n{}{}{}{}\n{}{}", kShared, layers > 1 ? 1.0 / (layers - 1) : 0.0,
                     Uniforms(*this), kVertexHead, prepares() ? kPreparedInput : "", vertex,
                     displaces ? "" : "void Displace(inout Vertex v) {}", kVertexMain);
}

std::string Shader::PrepareStage() const {
  // The shader's piece may hold a Displace that reads a_prepared, so a plain variable of that name
  // lets it compile while the value is still being made.
  return fmt::format("{}#define LAYER_STEP 0.0\n{}{}vec4 a_prepared;  // Not yet.\n{}\n{}", kShared, Uniforms(*this),
                     kVertexHead, vertex, kPrepareMain);
}

std::string Shader::FragmentStage(bool first_layer_alone, uint32_t off) const {
  // Indexed by Blend, in the enum's order. The straight alpha from Shade is multiplied in here: a
  // red of 0.8 at an alpha of 0.5 goes out as 0.4.
  static constexpr const char* kOutputs[] = {"c.rgb, 1", "c.rgb * c.a, c.a", "c.rgb * c.a, 0"};
  std::string constants = first_layer_alone ? "#define v_layer 0.0\n" : "";
  for (size_t i = 0; i < off_at_zero.size() && i < 32; ++i) {
    // The shift binds tighter than the mask, so this tests bit i, numbered as in OffIn.
    if (off & 1u << i) constants += fmt::format("#define {} 0.0\n", off_at_zero[i]);
  }
  // The constants come after the uniforms and kFragmentHead, since a define placed earlier would
  // also replace the names in their declarations and break them. Only the shader's own piece and
  // the main function see them.
  return fmt::format("{}{}{}{}{}\nvoid main() {{ vec4 c = Shade(); o_color = vec4({}); }}\n", kShared, Uniforms(*this),
                     kFragmentHead, constants, fragment, kOutputs[static_cast<int>(blend)]);
}

}  // namespace engine
