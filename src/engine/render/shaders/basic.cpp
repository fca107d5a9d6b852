// The plain shaders. Each multiplies the mesh's own colours by "_Color".
#include "engine/render/shader.h"

namespace engine {
namespace {

// Defined ahead of the shaders that copy them, because statics in one file are initialized from
// top to bottom.
const ShaderProperty kColor{"_Color", kWhite};
const ShaderProperty kAlpha{"_Alpha", 1};
const ShaderProperty kPicture = ShaderProperty::Texture("_MainTex");

// Shaders that use this must declare "_Alpha", "_MainTex" and "_Saturation" too. The grey's
// weights add up to 1, so white stays white. At a saturation of 0 pure red becomes 0.3 in each
// channel, and at 1 it is unchanged.
constexpr const char* kUnlitPicture = R"(
  vec4 Shade() {
    vec4 color = _Color * v_color * Sample(_MainTex, _MainTex_ST, v_uv);
    return vec4(mix(vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11))), color.rgb, _Saturation), color.a * _Alpha);
  }
)";

// The alpha of "_Color" has no effect here.
const Shader kLit({.name = "Lit", .properties = {kColor}, .fragment = R"(
  vec4 Shade() { return vec4(Lit(_Color.rgb * v_color.rgb), 1); }
)"});

// The highlight is added after the light, so the mesh's colour doesn't tint it. A higher tightness
// narrows it: where Highlight's cosine is 0.95, a power of 40 leaves about 0.13, and the gloss of
// 0.45 brings that to 0.06.
const Shader kGlossy({.name = "Glossy", .properties = {kColor, {"_Gloss", 0.45f}, {"_Tightness", 40}}, .fragment = R"(
  vec4 Shade() { return vec4(Lit(_Color.rgb * v_color.rgb) + Highlight(_Tightness) * _Gloss, 1); }
)"});

// The picture lies over the mesh's colour like a decal: where its alpha is 0.25, a quarter of the
// result comes from the picture and the rest from the plain colour.
const Shader kTextured({.name = "Textured", .properties = {kColor, kPicture}, .fragment = R"(
  vec4 Shade() {
    vec4 picture = Sample(_MainTex, _MainTex_ST, v_uv);
    return vec4(Lit(_Color.rgb * mix(v_color.rgb, picture.rgb * v_color.rgb, picture.a)), 1);
  }
)"});

// The tint's alpha is its share and not a transparency: by default 0.6 of the tint replaces as
// much of the colour, before the light is applied.
const Shader kTinted({.name = "Tinted", .properties = {kColor, {"_Tint", Color{1, 0.3f, 0.3f, 0.6f}}}, .fragment = R"(
  vec4 Shade() { return vec4(Lit(mix(_Color.rgb * v_color.rgb, _Tint.rgb, _Tint.a)), 1); }
)"});

const Shader kGlass({.name = "Glass",
                     .properties = {kColor, kAlpha},
                     .fragment = R"(
  vec4 Shade() {
    vec4 color = _Color * v_color;
    float shine = Highlight(60.0) * 0.7;
    return vec4(Lit(color.rgb) + shine, min(color.a + v_rim * 0.5 + shine, 1.0) * _Alpha);
  }
)",
                     .blend = Blend::Alpha,
                     .writes_depth = false});

// The alpha worked out here is dropped, as an opaque shader's output has it fixed at 1.
const Shader kUnlit({.name = "Unlit", .properties = {kColor, kPicture}, .fragment = R"(
  vec4 Shade() { return _Color * v_color * Sample(_MainTex, _MainTex_ST, v_uv); }
)"});

const Shader kTranslucent({.name = "Translucent",
                           .properties = {kColor, kAlpha, kPicture, {"_Saturation", 1}},
                           .fragment = kUnlitPicture,
                           .blend = Blend::Alpha,
                           .writes_depth = false,
                           .two_sided = true});

// Differs from Translucent in its blend alone: the output's alpha is 0, which in premultiplied
// blending adds light and dims nothing beneath.
const Shader kAdditive({.name = "Additive",
                        .properties = {kColor, kAlpha, kPicture, {"_Saturation", 1}},
                        .fragment = kUnlitPicture,
                        .blend = Blend::Additive,
                        .writes_depth = false,
                        .two_sided = true});

// A blob on a plane: an ellipse, or a rounded box as "_Squareness" nears 1.
const Shader kShadow({.name = "Shadow",
                      .properties = {{"_Color", Color::FromBytes(0x58, 0x30, 0x38, 0x68)},
                                     kAlpha,
                                     {"_Softness", 0.7f},
                                     {"_Squareness", 0}},
                      .fragment = R"(
  vec4 Shade() {
    float reach = length(max(abs(v_uv * 2.0 - 1.0) - _Squareness, 0.0)) / max(1.0 - _Squareness, 0.01);
    return vec4(_Color.rgb, _Color.a * _Alpha * (1.0 - smoothstep(0.99 - _Softness, 1.0, reach)));
  }
)",
                      .blend = Blend::Alpha,
                      .writes_depth = false});

}  // namespace
}  // namespace engine
