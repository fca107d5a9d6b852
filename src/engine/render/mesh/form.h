// A shape's surface in its own space, known both as triangles and as a distance from any point.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/shapes.h"

namespace engine {

struct Shape;

struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
};

struct Surface {
  // These wind each triangle to face as its normals do, and drop it when it has no area.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

  // A sheet of `point(row, column)`.
  template <class Point>
  void AddGrid(size_t rows, size_t columns, const Point& point) {
    const size_t first = points.size();
    for (size_t i = 0; i < rows * columns; ++i) points.push_back(point(i / columns, i % columns));
    for (size_t i = 0; i < (rows - 1) * columns; ++i) {
      if ((i + 1) % columns) AddQuad(first + i, first + i + 1, first + i + 1 + columns, first + i + columns);
    }
  }

  std::vector<SurfacePoint> points;
  std::vector<uint32_t> indices;
};

// How finely a form is cut into triangles.
struct Fineness {
  int StepsRound(float radius) const;
  int StepsAlong(float length) const;

  float detail;
  float spacing;  // Of the vertices on flat faces, which only creases and paint need.
};

class Form {
 public:
  static std::unique_ptr<Form> Of(const Shape& shape);
  virtual ~Form() = default;

  virtual Bounds bounds() const = 0;
  virtual Surface Cut(const Fineness& fineness) const = 0;
  // Negative inside.
  virtual float Distance(Vec3 point) const = 0;
  // From 0 at the bottom to 1 at the top.
  virtual float Progress(Vec3 point) const { return InverseLerp(bounds().min().y, bounds().max().y, point.y); }
  // A texture covers it once, as seen from in front; or from above, when it lies flat.
  Vec2 UvAt(Vec3 point) const;
};

}  // namespace engine
