// Lit shaders that lay "_PatternColor" over the mesh's colours, with no texture. "_Size" is one repeat, in the mesh's
// units, on whichever side of a box the surface mostly faces.
#include "engine/render/shader.h"

namespace engine {
namespace {

// Builds each shader from one vertex stage, one fragment stage and a short `Pattern` body of its
// own. The vertex stage picks two axes from the normal, turns them by `_Angle` and divides them by
// `_Size`, so that `Shade` gets coordinates in which a repeat is 1 long. `Pattern` answers with a
// cover from 0 to 1, which `Shade` mixes in before lighting.
constexpr const char* kVertex = R"(
  flat out vec3 v_across, v_along;
  void Displace(inout Vertex v) {
    vec3 facing = abs(a_normal);
    bool is_level = facing.y > max(facing.x, facing.z);
    vec3 across = !is_level && facing.x > facing.z ? vec3(0, 0, 1) : vec3(1, 0, 0);
    vec3 along = is_level ? vec3(0, 0, 1) : vec3(0, 1, 0);
    float c = cos(radians(_Angle)), s = sin(radians(_Angle));
    v_across = (across * c + along * s) / _Size.x;
    v_along = (along * c - across * s) / _Size.y;
  }
)";

// `Band` subtracts the band length up to a pixel's two ends. With a width of 0.5 and a pixel of
// 0.1, x = 0.25 has its ends at 0.45 and 0.55, of which 0.05 is covered: 0.5. The 0.001 that
// `Shade` adds keeps the pixel from being 0, by which `Band` divides.
constexpr const char* kFragment = R"(
  flat in vec3 v_across, v_along;

  // How much of a pixel lies in the bands of that width round whole numbers. Far away it is their average.
  float Band(float x, float width, float pixel) {
    vec2 ends = x + width * 0.5 + vec2(-0.5, 0.5) * pixel;
    vec2 covered = floor(ends) * width + min(fract(ends), width);
    return (covered.y - covered.x) / pixel;
  }

  float Pattern(vec2 p, vec2 pixel);

  // Blotches of about a unit, from 0 to 1.
  float Blotches(vec2 p) {
    p += sin(p.yx * 1.7) * 0.6 + sin(p.yx * 4.3) * 0.15;
    return smoothstep(0.35, 0.75, sin(p.x * 0.9) * sin(p.y * 1.3 + p.x * 0.4));
  }

  vec4 Shade() {
    vec2 p = vec2(dot(v_rest, v_across), dot(v_rest, v_along));
    float cover = Pattern(p, fwidth(p) + 0.001);
    vec3 color = mix(_Color.rgb * v_color.rgb, _PatternColor.rgb, cover * _PatternColor.a);
    if (_Grime > 0.0) color *= 1.0 - _Grime * Blotches(v_rest.xz + v_rest.y);
    return vec4(Lit(color), 1);
  }
)";

// `kFragment` goes in as an argument, so its braces need no doubling as those in the format string
// do.
ShaderSource Patterned(std::string name, Color color, Vec2 size, float width, std::string_view body) {
  return {.name = std::move(name),
          .properties = {{"_Color", kWhite},
                         {"_PatternColor", color},
                         {"_Size", Vec4(size, 0, 0)},
                         {"_Width", width},
                         {"_Angle", 0},
                         {"_Grime", 0}},
          .vertex = kVertex,
          .fragment = fmt::format("{}float Pattern(vec2 p, vec2 pixel) {{{}}}", kFragment, body)};
}

constexpr Color kPale = kWhite.WithAlpha(0.4f);
constexpr Color kSeam = Color::FromBytes(0x7A, 0x48, 0x28, 0x70);

const Shader kStripes(Patterned("Stripes", kPale, {1, 1}, 0.5f, "return Band(p.x, _Width, pixel.x);"));

const Shader kChecks(Patterned("Checks", kPale, {1, 1}, 0.5f, R"(
  return (Band(p.x, _Width, pixel.x) + Band(p.y, _Width, pixel.y)) * 0.5;
)"));

const Shader kTiles(Patterned("Tiles", kPale, {1, 1}, 0.05f, R"(
  return max(Band(p.x, _Width, pixel.x), Band(p.y, _Width, pixel.y));
)"));

// Odd rows shift by half a repeat. `_Width` is the diameter, and the edge fades over one pixel.
const Shader kDots(Patterned("Dots", kPale, {0.5f, 0.5f}, 0.35f, R"(
  float reach = length(fract(vec2(p.x + floor(p.y) * 0.5, p.y)) - 0.5);
  return clamp((_Width * 0.5 - reach) / max(pixel.x, pixel.y) + 0.5, 0.0, 1.0);
)"));

// The end seams' width is scaled by the sides' ratio, 0.05 * 0.8 / 4 = 0.01, so both kinds are
// 0.04 units wide. The tone changes at whole numbers, under a seam.
const Shader kPlanks(Patterned("Planks", kSeam, {4, 0.8f}, 0.05f, R"(
  float row = floor(p.y);
  float x = p.x + row * 0.382;
  float tone = fract(floor(x) * 0.618 + row * row * 0.271) * 0.28;
  float seam = max(Band(p.y, _Width, pixel.y), Band(x, _Width * _Size.y / _Size.x, pixel.x));
  return mix(tone, 1.0, seam);
)"));

}  // namespace
}  // namespace engine
