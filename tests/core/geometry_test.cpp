/*
 * Pins the edge cases of the geometry helpers: what merely touches, lies behind or runs parallel.
 * In the && chains the output arguments are read only after the call has returned true.
 */
#include "core/geometry/collision.h"
#include "core/geometry/math_utils.h"

namespace mochi {
namespace {

using namespace Collision;

TEST(Collision, PlanesLieAtTheirDistanceAlongTheNormal) {
  const Plane shelf{kUp, 2};
  EXPECT_TRUE(TestSphereIntersectsPlane({0, 3, 0}, 1, shelf));
  // The sphere's top just reaches height 2, and touching is not yet behind.
  EXPECT_FALSE(TestSphereBehindPlane({0, 1, 0}, 1, shelf));
  float t = 0;
  Vec3 point;
  EXPECT_TRUE(IntersectSegmentPlane(kZero, {4, 2, 0}, shelf, t, point) && t == 1 && point == Vec3(4, 2, 0));
  EXPECT_FALSE(IntersectSegmentPlane(kZero, kRight, shelf, t, point));
}

TEST(Collision, BoxesAndCircles) {
  float t = 0;
  Vec3 point;
  // A ray that starts inside the box reports the entry face behind it, so t is negative.
  EXPECT_TRUE(IntersectRayAABB(kZero, kRight, -kOne, kOne, t, point) && t == -1 && point == -kRight);
  EXPECT_FALSE(IntersectRayAABB({0, 2, 0}, kRight, -kOne, kOne, t, point));
  EXPECT_TRUE(IntersectRayAABB({0, 0, 2}, kRight, -kOne, kOne, t, point, 2));
  EXPECT_FALSE(AABBContainsAABB(-kOne, kOne, -kOne, kOne));
  EXPECT_TRUE(SimpleOBBvsCircle(kZero, 1, 4, 90, {3, 0}, 0.1f));
  EXPECT_FALSE(SimpleOBBvsCircle(kUp, 1, 4, 90, {3, 0}, 0.9f));

  Vec2 hit;
  EXPECT_TRUE(RaycastCircle({-5, 0}, {1, 0}, {0, 0}, 2, hit) && hit == Vec2(-2, 0));
  // A start inside the circle is itself the hit.
  EXPECT_TRUE(RaycastCircle({1, 0}, {1, 0}, {0, 0}, 2, hit) && hit == Vec2(1, 0));
  EXPECT_FALSE(RaycastCircle({5, 0}, {1, 0}, {0, 0}, 2, hit));
}

TEST(MathUtils, AnglesAndNearestPlane) {
  EXPECT_NEAR(MathUtils::AngleAroundAxis({1, 5, 0}, kForward, kUp), -90, 1e-3);
  const Plane planes[] = {Plane::Through(-kForward, kForward), Plane::Through(kForward * 5.0f, kForward),
                          Plane::Through(kForward * 2.0f, -kForward), Plane::Through(kUp, kUp)};
  float distance = 0;
  // The first plane lies behind the ray, the second is farther away and the last runs parallel,
  // which leaves index 2.
  EXPECT_EQ(MathUtils::HitPlanes(planes, Ray{}, distance), 2);
  EXPECT_EQ(distance, 2);
}

}  // namespace
}  // namespace mochi
