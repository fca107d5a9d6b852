// The geometry of a layer's shape, as a signed distance that is negative inside.
#pragma once

#include "pack/paint/picture.h"

namespace pack::paint {

class Contour {
 public:
  Contour(const Layer& layer, Vec2 size);

  float DistanceTo(Vec2 point) const;

  Vec2 center() const { return center_; }
  Vec2 half_size() const { return half_size_; }

 private:
  float DistanceToEdge(Vec2 point) const;
  float DistanceToVertices(Vec2 point) const;

  const Layer& layer_;
  std::vector<Vec2> vertices_;  // A closed shape repeats its first at the end.
  Vec2 center_{0, 0};
  Vec2 half_size_;
};

}  // namespace pack::paint
