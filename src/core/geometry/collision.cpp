/*
 * Implements the longer intersection tests, mostly by reducing a shape to a simpler one: a sector
 * to a circle and an angle, a turned box to an upright one, a line to its spans between pairs of
 * box faces.
 */
#include "core/geometry/collision.h"

#include <glm/gtx/rotate_vector.hpp>

namespace mochi::Collision {

bool TestSectorVsCircle(Vec2 sector_origin, float sector_r, Vec2 sector_heading, float sector_angle, Vec2 circle_origin,
                        float circle_r) {
  // The heading is the middle of the sector, so an angle of 90 reaches 45 degrees to either side.
  return TestCircles(sector_origin, sector_r, circle_origin, circle_r) &&
         Angle(circle_origin - sector_origin, sector_heading) <= sector_angle / 2;
}

bool RaycastCircle(Vec2 ray_origin, Vec2 ray_heading, Vec2 circle_origin, float radius, Vec2& point) {
  point = {};
  const Vec2 offset = ray_origin - circle_origin;
  const float away = glm::dot(offset, ray_heading);
  const float outside = SqrLength(offset) - radius * radius;
  const float discriminant = away * away - outside;
  // A start outside and heading away cannot hit. From (-5, 0) along (1, 0) at a radius of 2 around
  // zero, away is -5, outside 21 and the discriminant 4, so the hit is 5 - 2 = 3 along, at (-2,
  // 0).
  if ((outside > 0 && away > 0) || discriminant < 0) return false;
  point = ray_origin + ray_heading * std::max(-away - std::sqrt(discriminant), 0.0f);
  return true;
}

bool IntersectSegmentPlane(Vec3 a, Vec3 b, const Plane& p, float& t, Vec3& q) {
  // For a parallel segment off the plane this is infinite and fails the range check below.
  t = -SideOf(p, a) / glm::dot(p.normal, b - a);
  const bool meets = t >= 0 && t <= 1;
  q = meets ? LerpUnclamped(a, b, t) : kZero;
  return meets;
}

bool SimpleOBBvsCircle(Vec3 pivot, float width, float length, float angle, Vec2 target_pos, float radius) {
  // Turns the circle about the pivot instead of the box, which can then be tested along the axes.
  // The result's y holds the ground's z.
  const Vec3 turned = Rotate2DPoint(target_pos, {pivot.x, pivot.z}, angle);
  return AABBIntersectCircle(pivot - Vec3(width / 2, 0, 0), pivot + Vec3(width / 2, 0, length), {turned.x, 0, turned.y},
                             radius);
}

Vec3 Rotate2DPoint(Vec2 point, Vec2 pivot, float degrees) {
  return {pivot + glm::rotate(point - pivot, degrees * kDegToRad), 0};
}

bool IntersectRayAABB(Vec3 p, Vec3 d, Vec3 min, Vec3 max, float& tmin, Vec3& q, int dims) {
  Error::Verify(dims >= 1 && dims <= 3, "A box has 1 to 3 axes, not {0}", dims);
  q = kZero;
  tmin = -kInfinity;
  float tmax = kInfinity;
  for (int axis = 0; axis < dims; ++axis) {
    // Parallel to these faces: the axis either rules out a hit or sets no limit, and dividing by
    // zero is avoided.
    if (d[axis] == 0) {
      if (p[axis] < min[axis] || p[axis] > max[axis]) return false;
      continue;
    }
    // Sorted because a negative direction meets the max face first: from 3 along -1, a box from 0
    // to 2 gives 3 and 1, so entry is 1.
    const auto [entry, exit] = std::minmax({(min[axis] - p[axis]) / d[axis], (max[axis] - p[axis]) / d[axis]});
    tmin = std::max(tmin, entry);
    tmax = std::min(tmax, exit);
    if (tmin > tmax) return false;
  }
  // With no movement along the tested axes tmin is still infinite, and multiplying by it would
  // spoil the point.
  q = std::isfinite(tmin) ? p + d * tmin : p;
  return true;
}

bool IntersectLineAABB(Vec3 pt0, Vec3 pt1, Vec3 lb, Vec3 rt, Vec3& res, int dims) {
  float tmin = 0;
  return IntersectRayAABB(pt0, Normalized(pt1 - pt0), lb, rt, tmin, res, dims);
}

}  // namespace mochi::Collision
