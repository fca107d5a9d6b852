/*
 * Tests boxes and capsules against rays and against each other. The public functions dispatch with
 * std::visit to overloads for the shapes held, so a further alternative in Solid needs its own
 * bounds, ray and overlap overloads. Ray tests take a direction of length 1, so their parameters
 * are world distances, and the capsule helpers use kInfinity for a miss so that the least value
 * wins. Overlap compares bounds before it runs the exact test.
 */
#include "engine/physics/solids.h"

#include <glm/gtx/intersect.hpp>

namespace engine {
namespace {

// Solids must sink in by about this much to overlap, so rounding does not turn a touch into one.
constexpr float kTouching = 1e-5f;

Vec3 ClosestOnAxis(const Capsule& capsule, Vec3 point) {
  const Vec3 axis = capsule.end - capsule.start;
  if (IsZero(axis)) return capsule.start;
  // The quotient is the fraction along the segment, and Lerp holds it between the ends: on a
  // segment from 0 to 4, a point at 6 gives 1.5 and so the end. Equal ends would divide by zero,
  // hence the check above.
  return Lerp(capsule.start, capsule.end, glm::dot(point - capsule.start, axis) / SqrLength(axis));
}

// These are negative inside.
float DistanceTo(const Capsule& capsule, Vec3 point) {
  return Distance(point, ClosestOnAxis(capsule, point)) - capsule.radius;
}

float DistanceTo(const OrientedBox& box, Vec3 point) {
  // How far the point lies past the faces on each local axis, negative when short of them.
  const Vec3 beyond = glm::abs(Inverse(box.rotation) * (point - box.center)) - box.extents;
  // The first term measures outside and the second inside, so at least one is 0. With half sizes
  // of 1, the point (3, 0, 0) gives 2 and the centre gives -1.
  return Length(glm::max(beyond, kZero)) + std::min(std::max({beyond.x, beyond.y, beyond.z}), 0.0f);
}

Bounds BoundsOfShape(const OrientedBox& box) {
  return Bounds{kZero, box.extents}.Transformed(Compose(box.center, box.rotation, kOne));
}

Bounds BoundsOfShape(const Capsule& capsule) {
  return Bounds::FromMinMax(glm::min(capsule.start, capsule.end) - capsule.radius,
                            glm::max(capsule.start, capsule.end) + capsule.radius);
}

std::optional<SurfaceHit> IntersectShape(const Ray& ray, const OrientedBox& box) {
  // Only a box without any size is skipped; a flat one can still be hit.
  if (box.extents == kZero) return std::nullopt;
  const Quat to_local = Inverse(box.rotation);
  const Vec3 origin = to_local * (ray.origin - box.center);
  const Vec3 direction = to_local * ray.direction;

  // The ray is inside the box while it is between all three pairs of faces: from the latest entry
  // to the earliest exit. With half sizes of 1, a ray from z = -5 along +z enters at 4 and exits
  // at 6.
  SurfaceHit entry{-kInfinity, kZero};
  float exit = kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to these faces, the division below would blow up. The ray either misses or is not
    // limited by this axis.
    if (std::abs(direction[axis]) < 1e-8f) {
      if (std::abs(origin[axis]) > box.extents[axis]) return std::nullopt;
      continue;
    }
    // A ray moving towards plus meets the minus face first.
    const float side = -Sign(direction[axis]);
    const float near = (side * box.extents[axis] - origin[axis]) / direction[axis];
    exit = std::min(exit, (-side * box.extents[axis] - origin[axis]) / direction[axis]);
    // The matrix column is the box's axis in the world, so the normal needs no further turning.
    if (near > entry.distance) entry = {near, glm::mat3_cast(box.rotation)[axis] * side};
  }
  // A negative entry means that the ray starts inside or the box lies behind. An entry past the
  // exit means that the ray leaves one pair of faces before reaching another.
  if (entry.distance < 0 || entry.distance > exit) return std::nullopt;
  return entry;
}

float DistanceToBall(const Ray& ray, Vec3 center, float radius) {
  float distance = 0;
  // From inside the ball GLM reports the far side, so callers rule out such a start first.
  return glm::intersectRaySphere(ray.origin, ray.direction, center, radius * radius, distance) ? distance : kInfinity;
}

// To the side of the capsule, between its caps.
float DistanceToTube(const Ray& ray, const Capsule& capsule) {
  const Vec3 axis = Normalized(capsule.end - capsule.start);
  const Vec3 across = ProjectOnPlane(ray.direction, axis);
  // A sphere has no side, and a ray along the axis can enter only through a cap.
  if (IsZero(axis) || IsZero(across)) return kInfinity;

  // Seen along the axis the tube is a circle, so a ball test in that plane finds its side.
  const Ray flattened = Ray::Along(ProjectOnPlane(ray.origin - capsule.start, axis), across);
  // From within the endless tube, a ray outside the capsule can enter only through a cap.
  if (Length(flattened.origin) < capsule.radius) return kInfinity;
  // Along made the flattened direction unit length, so the distance is scaled back to the real
  // ray: with `across` of length 0.5, 2 in the plane is 4 along the ray.
  const float distance = DistanceToBall(flattened, kZero, capsule.radius) / Length(across);
  if (distance == kInfinity) return kInfinity;
  const float along = glm::dot(ray.PointAt(distance) - capsule.start, axis);
  // Beyond the ends the surface belongs to the caps.
  return along >= 0 && along <= Distance(capsule.start, capsule.end) ? distance : kInfinity;
}

std::optional<SurfaceHit> IntersectShape(const Ray& ray, const Capsule& capsule) {
  if (capsule.radius <= 0 || DistanceTo(capsule, ray.origin) < 0) return std::nullopt;
  // From outside, the first of the three surfaces met is where the ray enters the whole.
  const float distance = std::min({DistanceToTube(ray, capsule), DistanceToBall(ray, capsule.start, capsule.radius),
                                   DistanceToBall(ray, capsule.end, capsule.radius)});
  if (distance == kInfinity) return std::nullopt;
  const Vec3 point = ray.PointAt(distance);
  return SurfaceHit{distance, Normalized(point - ClosestOnAxis(capsule, point))};
}

// Two boxes are apart when their shadows are, on one of their axes or on one square to an axis of each.
bool OverlapShapes(const OrientedBox& a, const OrientedBox& b) {
  const glm::mat3 axes_a = glm::mat3_cast(a.rotation);
  const glm::mat3 axes_b = glm::mat3_cast(b.rotation);
  const auto separates = [&](Vec3 axis) {
    // Parallel edges have a cross product near zero, which gives no direction to test.
    if (SqrLength(axis) < 1e-6f) return false;
    // A vector times a matrix gives its dot products with the columns, so this sums both boxes'
    // half shadows on the axis. The axis may have any length, as it scales the shadows and the
    // centre distance alike.
    const float reach = glm::dot(glm::abs(axis * axes_a), a.extents) + glm::dot(glm::abs(axis * axes_b), b.extents);
    return std::abs(glm::dot(axis, b.center - a.center)) > reach - kTouching;
  };
  for (int i = 0; i < 3; ++i) {
    if (separates(axes_a[i]) || separates(axes_b[i])) return false;
    for (int j = 0; j < 3; ++j) {
      if (separates(glm::cross(axes_a[i], axes_b[j]))) return false;
    }
  }
  return true;
}

// Along a segment the distance to a convex solid has one low point, which narrowing by thirds finds.
template <class Shape>
bool OverlapShapes(const Shape& shape, const Capsule& capsule) {
  Vec3 low = capsule.start;
  Vec3 high = capsule.end;
  // Each step keeps two thirds of the segment, so 32 leave about 2 millionths of it. A sphere has
  // nothing to narrow.
  for (int step = 0; step < 32 && !Approximately(low, high); ++step) {
    const Vec3 third = (high - low) / 3.0f;
    // The low point cannot lie in the third beyond the farther probe.
    if (DistanceTo(shape, low + third) < DistanceTo(shape, high - third)) {
      high -= third;
    } else {
      low += third;
    }
  }
  return DistanceTo(shape, low) < capsule.radius - kTouching;
}

// Gives std::visit the remaining order of shapes.
bool OverlapShapes(const Capsule& capsule, const OrientedBox& box) { return OverlapShapes(box, capsule); }

}  // namespace

Bounds BoundsOf(const Solid& solid) {
  return std::visit([](const auto& shape) { return BoundsOfShape(shape); }, solid);
}

std::optional<SurfaceHit> Intersect(const Ray& ray, const Solid& solid) {
  if (IsZero(ray.direction)) return std::nullopt;
  return std::visit([&](const auto& shape) { return IntersectShape(ray, shape); }, solid);
}

bool Overlap(const Solid& a, const Solid& b) {
  // Bounds that just touch pass, leaving the decision to the exact test.
  if (!BoundsOf(a).Intersects(BoundsOf(b))) return false;
  return std::visit([](const auto& first, const auto& second) { return OverlapShapes(first, second); }, a, b);
}

}  // namespace engine
