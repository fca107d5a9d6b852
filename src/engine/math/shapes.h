// Rectangles, boxes, rays and planes.
#pragma once

#include <optional>

#include "engine/math/math.h"

namespace engine {

// Half-open: the min edges belong to it and the max edges do not, so of two rectangles that share
// an edge, only one contains a point on it.
struct Rect {
  Vec2 min;
  Vec2 max;

  static Rect FromSize(Vec2 min, Vec2 size) { return {min, min + size}; }
  static Rect FromCenter(Vec2 center, Vec2 size) { return FromSize(center - size / 2.0f, size); }

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) / 2.0f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Crossed bounds count as empty too. Overlaps relies on this: 0 to 1 against 2 to 3 intersects
  // as 2 to 1.
  bool empty() const { return max.x <= min.x || max.y <= min.y; }

  bool Contains(Vec2 point) const { return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y; }
  // Rectangles that only share an edge have an intersection of no width or height, so they do not
  // overlap.
  bool Overlaps(const Rect& other) const { return !Intersection(other).empty(); }
  Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  // A negative margin shrinks it and can cross the bounds.
  Rect Expanded(float margin) const { return {min - margin, max + margin}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

// A box along the axes.
struct Bounds {
  Vec3 center;
  Vec3 extents;  // Half the size.

  static Bounds FromSize(Vec3 center, Vec3 size) { return {center, size / 2.0f}; }
  static Bounds FromMinMax(Vec3 min, Vec3 max) { return FromSize((min + max) / 2.0f, max - min); }

  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }

  // A point is a box of no size. Unlike in Rect, all the faces are included.
  bool Contains(Vec3 point) const { return Intersects({point, kZero}); }
  bool Intersects(const Bounds& other) const {
    // On each axis the centres may lie at most the two half sizes apart. Half sizes of 1 and 2
    // still meet at a distance of 3.
    return glm::all(glm::lessThanEqual(glm::abs(center - other.center), extents + other.extents));
  }
  Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, min(), max()); }
  // The box only grows, so one begun at the origin keeps the origin inside. Begin with the first
  // point instead.
  void Encapsulate(Vec3 point) { Encapsulate(Bounds{point, kZero}); }
  void Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
  }
  // The smallest box that holds this one after the transform.
  Bounds Transformed(const Mat4& m) const {
    // Absolute values add up the farthest reach of each local axis, where signed ones could
    // cancel. A box with half sizes of 1, turned 45 degrees about y, reaches 1.414 along x and z.
    const glm::mat3 reach(glm::abs(Vec3(m[0])), glm::abs(Vec3(m[1])), glm::abs(Vec3(m[2])));
    return {Vec3(m * Vec4(center, 1)), reach * extents};
  }
};

// PointAt measures in lengths of `direction`, so build from an arbitrary vector with Along. A zero
// vector stays zero there.
struct Ray {
  Vec3 origin;
  Vec3 direction = kForward;  // Of length 1.

  static Ray Along(Vec3 origin, Vec3 direction) { return {origin, Normalized(direction)}; }
  Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) + distance = 0.
struct Plane {
  Vec3 normal = kUp;  // Of length 1.
  float distance = 0;

  static Plane Through(Vec3 point, Vec3 normal) {
    normal = Normalized(normal);
    // The plane through (0, 2, 0) facing up has distance -2, so the point (0, 5, 0) lies 3 in
    // front of it.
    return {normal, -glm::dot(normal, point)};
  }
  float SignedDistance(Vec3 point) const { return glm::dot(normal, point) + distance; }

  // How far along the ray the plane lies; nothing when it is parallel or behind.
  std::optional<float> Raycast(const Ray& ray) const {
    // Negative when the ray runs against the normal. Both sides of the plane can be hit.
    const float approach = glm::dot(ray.direction, normal);
    if (std::abs(approach) < 1e-7f) return std::nullopt;
    // From 3 above, straight down: -3 / -1 = 3. A ray that starts on the plane gives 0.
    const float along = -SignedDistance(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
  }
};

}  // namespace engine
