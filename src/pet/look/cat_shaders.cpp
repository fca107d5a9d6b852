// The shaders of the cat: its fur, its eyes, and the layers of the coat that are baked for the fur to read.
//
// Every map of the coat has one layout, 640 x 384 at 100 to a unit: the body as seen from its right side, and beside
// it the head as seen from the front.
#include <fmt/format.h>

#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace mochi {
namespace {

using namespace engine;

constexpr int kDressSlots = 7;

ShaderProperty Map(std::string name) { return ShaderProperty::Texture(std::move(name)); }

constexpr const char* kFurVertex = R"(
  out vec2 v_coat;
  out float v_hair;

  vec2 PlaceOnCoat(vec3 p) {
    if (_IsHead < 0.5) return vec2(p.z + 2.3, p.y) / vec2(6.4, 3.84);
    // The back of the head wears the markings of the crown.
    float y = mix(p.y, max(p.y, 2.62), smoothstep(0.5, 0.1, p.z));
    return vec2(p.x + 5.12, y) / vec2(6.4, 3.84);
  }

  // Where the vertex lies on the coat, and how hairy and how fat it is there, the same for each layer.
  vec4 Prepare(Vertex v) {
    vec2 coat = PlaceOnCoat(v.rest);
    float bare = 1.0 - textureLod(_ClothesTex, coat, 0.0).r;
    float fat = textureLod(_BreedFatnessTex, coat, 0.0).r * _FatnessOverall * bare;
    return vec4(coat, textureLod(_FurTex, coat, 0.0).r * bare, fat);
  }

  void Displace(inout Vertex v) {
    v_coat = a_prepared.xy;
    v_hair = a_prepared.z;
    float fat = a_prepared.w;
    float size = length(u_local_to_world[1].xyz);
    float reach = v.layer * v_hair * _FurLength * (1.0 + fat * _FurFatRatio);
    v.position += (v.normal * (fat + reach) + _ForceGlobal.xyz * reach * v.layer * 0.5) * size;
  }
)";

// Each layer is a slice through soft tufts, which thin out towards their tips.
constexpr const char* kFurFragment = R"(
  in vec2 v_coat;
  in float v_hair;

  float Tufts(vec3 p) {
    p += sin(p.yzx * 0.83 + 1.7) * 1.9;
    return 0.5 + dot(sin(p), cos(p.zxy * 1.13)) / 3.0;
  }

  vec4 Shade() {
    if (_HidesBody > 0.0 && texture(_ClothesTex, v_coat).g > 0.5) discard;
    float alpha = _SkinAlpha;
    if (v_layer > 0.0) {
      float tuft = Tufts(v_rest * vec3(1, 0.6, 1) * 70.0 * _HairThinness);
      alpha = smoothstep(v_layer - 0.25, v_layer + 0.25, tuft) * (1.0 - v_layer * 0.7) * min(v_hair * 4.0, 1.0);
      if (alpha < 0.12) discard;
    }
    vec3 coat = texture(_MainTex, v_coat).rgb * v_color.rgb;
    coat *= 1.0 + _HairShading * (v_layer - 0.3) * v_hair;
    return vec4(mix(Lit(coat), coat, 0.3), alpha);  // Fur scatters light into its own shade.
  }
)";

// The fat under the fur, and the tips of its hairs as far as the force bends them.
float FurReach(const Material& material) {
  const float fat = std::abs(material.GetFloat("_FatnessOverall"));
  const float hair =
      std::abs(material.GetFloat("_FurLength")) * (1 + fat * std::abs(material.GetFloat("_FurFatRatio")));
  return fat + hair * (1 + 0.5f * Length(Vec3(material.GetVector("_ForceGlobal"))));
}

ShaderSource Fur(int layers) {
  return {.name = fmt::format("FurUnlit{}Layer", layers),
          .properties = {Map("_MainTex"),
                         Map("_FurTex"),
                         Map("_BreedFatnessTex"),
                         Map("_ClothesTex"),
                         {"_IsHead", 0},
                         {"_FurLength", 0.05f},
                         {"_FurFatRatio", 0},
                         {"_FatnessOverall", 0},
                         {"_HairThinness", 1},
                         {"_HairShading", 0.08f},
                         {"_SkinAlpha", 1},
                         {"_ForceGlobal", Vec4(0)},
                         // 0 while no clothes stand in for the body, where the map of clothes has no green.
                         {"_HidesBody", 1}},
          .vertex = kFurVertex,
          .fragment = kFurFragment,
          .blend = Blend::Alpha,
          .layers = std::max(layers, 1),
          // A shell is as thick as the hair where it lies, and drops every pixel where there is none.
          .later_layers_need = 2,
          // The skin.
          .first_layer_covers = [](const Material& material) { return material.GetFloat("_SkinAlpha") == 1; },
          .reach = FurReach,
          .off_at_zero = {"_HidesBody"}};
}

const Shader kFur0(Fur(0)), kFur4(Fur(4)), kFur10(Fur(10)), kFur20(Fur(20)), kFur30(Fur(30));

// A layer fills its camera's target, wherever the pet stands and however it is scaled.
constexpr const char* kPlaceInLayer = "\n#define PLACE (gl_FragCoord.xy / vec2(640, 384))\n";

const Shader kCoatLayer({.name = "CoatLayer",
                         .properties = {Map("_MainTex"), Map("_Overlay")},
                         .fragment = std::string(kPlaceInLayer) + R"(
  vec4 Shade() {
    vec4 overlay = texture(_Overlay, PLACE);
    return vec4(texture(_MainTex, PLACE).rgb * (1.0 - overlay.a) + overlay.rgb, 1);
  }
)",
                         .two_sided = true});

// Red where clothes press the fur flat, and green where they stand in for the body.
ShaderSource ClothesLayer() {
  ShaderSource source{.name = "ClothesLayer", .fragment = kPlaceInLayer, .two_sided = true};
  source.fragment += "vec4 Shade() {\n  vec2 hidden = vec2(0);\n";
  for (int n = 1; n <= kDressSlots; ++n) {
    source.properties.push_back(Map(fmt::format("_FClothesTex{}", n)));
    source.properties.emplace_back(fmt::format("_FClothes{}", n), 0.0f);
    source.properties.emplace_back(fmt::format("_TranspClothes{}", n), 0.0f);
    source.fragment +=
        fmt::format("  hidden += texture(_FClothesTex{0}, PLACE).a * vec2(_FClothes{0}, _TranspClothes{0});\n", n);
  }
  source.fragment += "  return vec4(hidden, 0, 1);\n}\n";
  return source;
}

const Shader kClothesLayer(ClothesLayer());

// The texture's alpha is the iris, and its grey how much of "_Color" shows there.
const Shader kIris({.name = "Iris", .properties = {Map("_MainTex"), {"_Color", kWhite}}, .fragment = R"(
  vec4 Shade() {
    vec4 iris = Sample(_MainTex, _MainTex_ST, 0.5 + (v_uv - 0.5) * 0.86);
    vec3 color = mix(vec3(1, 0.98, 0.97), _Color.rgb * iris.rgb * 1.25, iris.a);
    return vec4(mix(color, Lit(color), 0.35), 1);
  }
)"});

// Shows one square of an atlas of 4 x 4, and nothing of its neighbours however far it is zoomed out.
const Shader kPupil({.name = "Pupil",
                     .properties = {Map("_MainTex"), {"_Size", 1}},
                     .fragment = R"(
  vec4 Shade() {
    vec2 from_middle = (v_uv - 0.5) * _MainTex_ST.xy / _Size;
    vec4 pupil = Sample(_MainTex, vec4(1, 1, _MainTex_ST.xy * 0.5 + _MainTex_ST.zw), from_middle);
    return vec4(pupil.rgb, pupil.a * step(max(abs(from_middle.x), abs(from_middle.y)), 0.125));
  }
)",
                     .blend = Blend::Alpha,
                     .writes_depth = false});

}  // namespace
}  // namespace mochi
