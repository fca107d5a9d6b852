/*
 * Picks random points in a box centred on its object, clamps points into it, and alternates
 * between two fixed points made from its sizes.
 */
#include "pet/walking/box.h"

#include "engine/render/camera.h"

namespace mochi {
namespace {

constexpr int kTriesOutsideCamera = 50;
constexpr float kHardPointDepth = -5.5f;

bool IsInView(const Camera& camera, Vec3 point) {
  const Vec3 seen = camera.WorldToViewportPoint(point);
  // The depth test is needed because a point behind the camera can also project into the 0 to 1
  // square.
  return seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1 && seen.z > 0;
}

}  // namespace

REGISTER_COMPONENT(Box);

void Box::Describe(Description<Box>& d) {
  d.Field("x", &Box::x);
  d.Field("y", &Box::y);
  d.Field("z", &Box::z);
}

Vec3 Box::GetRandomPoint() const {
  Vec3 offset;
  for (int axis = 0; axis < 3; ++axis) offset[axis] = Random::Float(-extents()[axis], extents()[axis]);
  return owner().position() + offset;
}

Vec3 Box::GetRandomPointOutsideCamera(const Camera& camera) const {
  Vec3 point = GetRandomPoint();
  // The first draw counts, so 50 are made at most, and the last is returned even if in view.
  for (int tries = 1; tries < kTriesOutsideCamera && IsInView(camera, point); ++tries) point = GetRandomPoint();
  return point;
}

Vec3 Box::GetNextHardPoint() {
  if (!hard_points_) {
    hard_points_ = {Vec3(-Vec2(extents()), kHardPointDepth), Vec3(Vec2(extents()), kHardPointDepth)};
    hard_point_index_ = 1;
  }
  // The index starts at 1, so the first call returns entry 0, the next entry 1.
  hard_point_index_ = (hard_point_index_ + 1) % 2;
  return (*hard_points_)[hard_point_index_];
}

Vec3 Box::Clamp(Vec3 poi) const {
  return glm::clamp(poi, owner().position() - extents(), owner().position() + extents());
}

}  // namespace mochi
