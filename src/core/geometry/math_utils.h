// Angles, planes and bone poses.
#pragma once

#include <span>

#include "core/prelude.h"

namespace mochi::MathUtils {

// In degrees, from -180 to 180.
float AngleAroundAxis(Vec3 dir_a, Vec3 dir_b, Vec3 axis);
inline float XZSqrMagnitude(Vec3 a, Vec3 b) { return SqrLength(Vec2(b.x - a.x, b.z - a.z)); }
// The index of the nearest plane in front of the ray, or -1 and an infinite distance.
int HitPlanes(std::span<const Plane> planes, const Ray& ray, float& ray_dist);
inline Bounds MakeBounds(Vec3 p1, Vec3 p2) { return Bounds::FromMinMax(glm::min(p1, p2), glm::max(p1, p2)); }

// These copy local positions and rotations down two trees, pairing children by name or by index.
void CopyBoneTransformsR(const SceneObject& src, SceneObject& dst);
void CopyBoneTransformsByIndexR(const SceneObject& src, SceneObject& dst);
// By index, and the root's world pose too.
void CopyBoneTransforms(const SceneObject& src, SceneObject& dst);

// The maximum decides first.
template <class T>
T Clamp(T value, T min, T max) {
  return max < value ? max : value < min ? min : value;
}

}  // namespace mochi::MathUtils
