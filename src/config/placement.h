// Positions and targets that configs describe.
#pragma once

#include "config/geometry.h"
#include "core/prelude.h"

namespace mochi {

namespace PosUtils {

// An offset from the source, or a fixed place. Any other type leaves the destination as it is. Always true.
bool TryApply(const ConfPosition& conf, Vec3 src_pos, Vec3& dst_pos);
bool TryApply(const ConfPosition& conf, const SceneObject& src, SceneObject& dst);
// Starts from the zero vector.
Vec3 Apply(const ConfPosition& conf, Vec3 src_pos);

}  // namespace PosUtils

namespace TargetUtils {

// Only SELF names anything.
Ref<SceneObject> Resolve(const ConfTarget& conf, const Ref<Object>& self);

}  // namespace TargetUtils
}  // namespace mochi
