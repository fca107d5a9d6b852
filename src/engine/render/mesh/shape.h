// One entry in a mesh's source: a smooth shape, or a group of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

// What the shapes of a group take from it, unless they say otherwise.
struct ShapeLook {
  Color color;
  std::optional<Color> end_color;  // At its top, or at a tube's end.
  float glow = 0;
  int slot = 0;
  std::vector<std::string> bones;  // Several share it from bottom to top, or along a tube.
  float melt = 0;                  // Above 0, it flows into the others that do, over this distance.
  float paint = 0;                 // Above 0, it only colours the shapes before it, with an edge this soft.
  float detail = 1;
};

// Each copy is the last one moved and turned.
struct ShapeRepeat {
  static void Describe(Description<ShapeRepeat>& d);

  int count = 1;
  Vec3 move;
  Quat turn;
};

struct Shape {
  static void Describe(Description<Shape>& d);

  ShapeLook LookWithin(const ShapeLook& group) const;

  // Exactly one of these is given. Sizes are whole widths, round the shape's middle.
  std::optional<Vec3> box, sphere;
  std::optional<Vec2> capsule, cylinder, cone, torus;  // Diameter and height, about the y axis.
  std::optional<Vec2> plane, quad;                     // Facing up, and facing back along z.
  std::vector<Vec2> lathe;                             // Radius and height.
  std::vector<Vec4> tube;                              // Position and radius.
  std::vector<Shape> shapes;

  std::optional<float> round;
  float taper = 1;  // A cylinder's top over its bottom.

  std::string name;  // By which blend shapes know it.
  Vec3 at;
  Quat rotate;
  Vec3 scale = kOne;
  bool mirror = false;  // Adds its twin across x = 0.
  ShapeRepeat repeat;

  std::optional<Color> color, end_color;
  std::optional<float> glow, melt, paint, detail;
  std::optional<int> slot;
  std::vector<std::string> bone;
};

// What a blend shape does to a named shape, along that shape's own axes.
struct ShapeChange {
  static void Describe(Description<ShapeChange>& d);

  Vec3 move;
  Quat rotate;
  Vec3 scale = kOne;
};

}  // namespace engine
