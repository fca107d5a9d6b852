// Triangles ready to draw, in one list for each material slot.
#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/math/color.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec3 rest;  // Its position before bones and blend shapes move it.
  Vec2 uv;
  Color color;
  float openness = 1;  // Falls to 0 deep in a crease.
  float glow = 0;      // At 1 it keeps its colour in any light.
};

class Geometry : public Object {
 public:
  std::vector<MeshVertex> vertices;
  // Seen from the front, a triangle runs clockwise. These never change once it has been drawn.
  std::vector<std::vector<uint32_t>> slots;
  // Raise it after changing the vertices.
  uint32_t revision = 0;
};

}  // namespace engine
