// Intersection tests. Touching counts unless said otherwise, and angles are in degrees.
// Unlike the engine, these take a plane's distance along its normal: a point lies dot(point, normal) - distance from
// it.
#pragma once

#include "core/prelude.h"

namespace mochi::Collision {

inline float SideOf(const Plane& plane, Vec3 point) { return glm::dot(point, plane.normal) - plane.distance; }

inline bool TestSpheres(Vec3 c1, float r1, Vec3 c2, float r2) { return SqrLength(c1 - c2) <= (r1 + r2) * (r1 + r2); }
inline bool TestCircles(Vec2 c1, float r1, Vec2 c2, float r2) { return TestSpheres({c1, 0}, r1, {c2, 0}, r2); }
inline bool TestSphereIntersectsPlane(Vec3 c, float r, const Plane& p) { return std::abs(SideOf(p, c)) <= r; }
inline bool TestSphereBehindPlane(Vec3 c, float r, const Plane& p) { return SideOf(p, c) < -r; }
inline bool TestSphereIntersectsHalfspace(Vec3 c, float r, const Plane& p) { return SideOf(p, c) <= r; }
bool TestSectorVsCircle(Vec2 sector_origin, float sector_r, Vec2 sector_heading, float sector_angle, Vec2 circle_origin,
                        float circle_r);

// The heading is of length 1. From inside the circle the point is the origin.
bool RaycastCircle(Vec2 ray_origin, Vec2 ray_heading, Vec2 circle_origin, float radius, Vec2& point);
bool IntersectSegmentPlane(Vec3 a, Vec3 b, const Plane& p, float& t, Vec3& q);

// The box lies at the pivot's height and reaches `length` forwards from it; the circle lies on the ground.
bool SimpleOBBvsCircle(Vec3 pivot, float width, float length, float angle, Vec2 target_pos, float radius);
// Anticlockwise; z is 0.
Vec3 Rotate2DPoint(Vec2 point, Vec2 pivot, float degrees);

inline Vec3 AABBClosestPoint(Vec3 min, Vec3 max, Vec3 p) { return glm::min(glm::max(p, min), max); }
inline bool AABBIntersectCircle(Vec3 min, Vec3 max, Vec3 p, float radius) {
  return TestSpheres(p, radius, AABBClosestPoint(min, max, p), 0);
}
inline bool AABBContainsPoint(Vec3 min, Vec3 max, Vec3 p) {
  return glm::all(glm::lessThanEqual(min, p)) && glm::all(glm::lessThanEqual(p, max));
}
// The second box lies strictly inside the first.
template <Vector V>
bool AABBContainsAABB(V min1, V max1, V min2, V max2) {
  return glm::all(glm::lessThan(min1, min2)) && glm::all(glm::greaterThan(max1, max2));
}

// These test the whole line, along the first `dims` axes: from inside the box, `tmin` is negative.
bool IntersectRayAABB(Vec3 p, Vec3 d, Vec3 min, Vec3 max, float& tmin, Vec3& q, int dims = 3);
bool IntersectLineAABB(Vec3 pt0, Vec3 pt1, Vec3 lb, Vec3 rt, Vec3& res, int dims = 3);

}  // namespace mochi::Collision
