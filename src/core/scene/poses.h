// Shorthands for moving and turning an object. Positions are in the world unless the name says local.
#pragma once

#include "core/prelude.h"

namespace mochi::TransformExtensions {

inline void SetX(SceneObject& t, float x) { t.set_position({x, t.position().y, t.position().z}); }
inline void SetY(SceneObject& t, float y) { t.set_position({t.position().x, y, t.position().z}); }
inline void SetLocalZ(SceneObject& t, float z) { t.set_local_position({Vec2(t.local_position()), z}); }
inline void LocalTranslate(SceneObject& t, Vec3 offset) { t.set_local_position(t.local_position() + offset); }

// Where LocalTranslate would put the object.
inline Vec3 TestLocalTranslate(const SceneObject& t, Vec3 offset) {
  const Vec3 local = t.local_position() + offset;
  return t.parent() ? t.parent()->TransformPoint(local) : local;
}

// `speed` is a distance for each call.
inline void MoveTowards(SceneObject& t, Vec3 target, float speed) {
  t.set_position(engine::MoveTowards(t.position(), target, speed));
}
inline void LerpPosition(SceneObject& t, Vec3 to, float lerp) { t.set_position(Lerp(t.position(), to, lerp)); }

inline float DistanceTo(const SceneObject& t, Vec3 point) { return Distance(t.position(), point); }
// Leaves z out.
inline float Distance2To(const SceneObject& t, Vec2 point) { return Distance(Vec2(t.position()), point); }

inline void MirrorScaleY(SceneObject& t) { t.set_local_scale(t.local_scale() * Vec3(1, -1, 1)); }
inline void ResetScale(SceneObject& t) { t.set_local_scale(kOne); }
inline void ResetRotationAndScale(SceneObject& t) {
  t.set_local_rotation(Quat());
  ResetScale(t);
}

// About the vertical only.
inline void TurnTo(SceneObject& t, Vec3 target_pos) {
  t.set_euler({t.euler().x, EulerAngles(LookRotation(target_pos - t.position())).y, t.euler().z});
}

}  // namespace mochi::TransformExtensions
