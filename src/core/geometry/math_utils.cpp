/*
 * Measures angles and plane hits, and copies poses by walking two object trees together from their
 * roots down.
 */
#include "core/geometry/math_utils.h"

namespace mochi::MathUtils {
namespace {

void CopyLocalPose(const SceneObject& src, SceneObject& dst) {
  dst.set_local_position(src.local_position());
  dst.set_local_rotation(src.local_rotation());
}

}  // namespace

float AngleAroundAxis(Vec3 dir_a, Vec3 dir_b, Vec3 axis) {
  // Flattening both directions onto the plane across the axis leaves only the turn around it.
  return SignedAngle(ProjectOnPlane(dir_a, axis), ProjectOnPlane(dir_b, axis), axis);
}

int HitPlanes(std::span<const Plane> planes, const Ray& ray, float& ray_dist) {
  int nearest = -1;
  ray_dist = kInfinity;
  for (int i = 0; i < std::ssize(planes); ++i) {
    const float distance = planes[i].Raycast(ray).value_or(kInfinity);
    // A miss counts as infinitely far and is dropped here. On equal distances the lower index
    // stays: 7, 3, 3 gives 1.
    if (distance <= 0 || distance >= ray_dist) continue;
    nearest = i;
    ray_dist = distance;
  }
  return nearest;
}

void CopyBoneTransformsR(const SceneObject& src, SceneObject& dst) {
  CopyLocalPose(src, dst);
  for (const Ref<SceneObject>& child : src.children()) {
    // A child without a namesake is skipped with all below it.
    if (const Ref<SceneObject> twin = dst.Find(child->name())) CopyBoneTransformsR(*child, *twin);
  }
}

void CopyBoneTransformsByIndexR(const SceneObject& src, SceneObject& dst) {
  CopyLocalPose(src, dst);
  for (int i = 0; i < std::min(src.child_count(), dst.child_count()); ++i) {
    CopyBoneTransformsByIndexR(*src.child(i), *dst.child(i));
  }
}

void CopyBoneTransforms(const SceneObject& src, SceneObject& dst) {
  CopyBoneTransformsByIndexR(src, dst);
  // Comes last, since the walk sets the root's local pose, which gives another world pose under a
  // different parent.
  dst.set_position(src.position());
  dst.set_rotation(src.rotation());
}

}  // namespace mochi::MathUtils
