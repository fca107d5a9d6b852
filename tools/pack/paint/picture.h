// A picture as its source describes it. Lengths are in its own units, from its centre, with y up; angles turn left.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/reflect/enum_names.h"

namespace engine {
template <class T>
class Description;
}

namespace pack::paint {

using engine::Color;
using engine::Description;
using engine::Vec2;
using engine::Vec4;

// One colour, or a gradient across the layer.
struct Fill {
  static void Describe(Description<Fill>& d);

  // Premultiplied. `point` runs from -1 to 1 across the layer.
  Vec4 At(Vec2 point) const;

  std::vector<Color> colors{engine::kWhite};
  std::vector<float> stops;  // Evenly spread when empty.
  float angle = -90;
  bool radial = false;
  Vec2 center{0, 0};
  float radius = 1;
};

struct Outline {
  static void Describe(Description<Outline>& d);

  float width = 3;
  Color color = engine::kWhite;
};

struct Shadow {
  static void Describe(Description<Shadow>& d);

  Color color = Color::FromHex(0x5A3A28).WithAlpha(0.35f);
  float blur = 4;
  Vec2 offset{0, -3};
};

struct Glow {
  static void Describe(Description<Glow>& d);

  Color color = engine::kWhite;
  float blur = 10;
  float strength = 1.5f;
};

// Lights the upper left rim and shades the opposite one, so that a flat shape looks plump.
struct Bevel {
  static void Describe(Description<Bevel>& d);

  float width = 6;
  float light = 0.6f;
  float shade = 0.3f;
};

// Copies of a layer, each moved, and turned about the parent's centre, once more than the last.
struct Repeat {
  static void Describe(Description<Repeat>& d);

  int count = 1;
  Vec2 move{0, 0};
  std::optional<float> turn;  // Without it and without `move`, the copies share a full circle.
};

enum class Shape { None, Box, Circle, Star, Regular, Heart, Polygon, Path, Emoji, Text, Group };

// `Inside` paints only where the earlier layers of its group have.
NAMED_ENUM(Blend, Over, Inside, Behind, Erase, Add);

struct Layer {
  static void Describe(Description<Layer>& d);

  Shape shape = Shape::None;
  Vec2 size{0, 0};  // 0 stands for the picture's.
  std::vector<Vec2> vertices;
  std::string text;
  std::vector<Layer> layers;
  int points = 5;
  float inner = 0.5f;
  float round = 0;
  bool smooth = false;
  float stroke = 0;  // Above 0, only a line this wide along the edge.

  Vec2 at{0, 0};
  float rotate = 0;
  Vec2 scale{1, 1};
  Repeat repeat;

  std::optional<Fill> fill;
  std::optional<Color> recolor;
  float saturation = 1;
  Color tint;
  std::optional<Bevel> bevel;
  std::optional<Outline> outline;
  float blur = 0;
  std::optional<Glow> glow;
  std::optional<Shadow> shadow;
  float opacity = 1;
  Blend blend = Blend::Over;
};

struct Picture {
  static void Describe(Description<Picture>& d);

  Vec2 size{128, 128};
  float density = 1;  // Pixels to a unit.
  std::vector<Layer> layers;
};

inline Vec4 Premultiplied(Color color) { return Vec4(color.r, color.g, color.b, 1) * color.a; }

}  // namespace pack::paint
