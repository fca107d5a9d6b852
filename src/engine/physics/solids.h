// The solids that colliders come down to in the world, and the tests between them.
#pragma once

#include <optional>
#include <variant>

#include "engine/math/shapes.h"

namespace engine {

struct OrientedBox {
  Vec3 center;
  Quat rotation;
  Vec3 extents;
};

// The points within `radius` of a segment. With both ends in one place it is a sphere.
struct Capsule {
  Vec3 start;
  Vec3 end;
  float radius = 0;
};

using Solid = std::variant<OrientedBox, Capsule>;

struct SurfaceHit {
  float distance;
  Vec3 normal;
};

Bounds BoundsOf(const Solid& solid);
// Where the ray goes in. One that starts inside never does.
std::optional<SurfaceHit> Intersect(const Ray& ray, const Solid& solid);
// Solids that only touch do not overlap.
bool Overlap(const Solid& a, const Solid& b);

}  // namespace engine
