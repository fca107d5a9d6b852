/*
 * Turns a configured position or target into a point or an object of the scene. The Vec3 form of
 * TryApply does the arithmetic, and the other two forms supply its destination.
 */
#include "config/placement.h"

namespace mochi {

bool PosUtils::TryApply(const ConfPosition& conf, Vec3 src_pos, Vec3& dst_pos) {
  const Vec3 given(conf.x, conf.y, conf.z);
  // With a source at (1, 2, 0) and (0, 3, 0) given, CURRENT yields (1, 5, 0) and XYZ yields (0, 3,
  // 0).
  if (conf.type == EnumPositionType::CURRENT) dst_pos = src_pos + given;
  if (conf.type == EnumPositionType::XYZ) dst_pos = given;
  return true;
}

bool PosUtils::TryApply(const ConfPosition& conf, const SceneObject& src, SceneObject& dst) {
  // Starts from where dst stands, so that an unhandled type writes the same place back.
  Vec3 position = dst.position();
  const bool applied = TryApply(conf, src.position(), position);
  dst.set_position(position);
  return applied;
}

Vec3 PosUtils::Apply(const ConfPosition& conf, Vec3 src_pos) {
  Vec3 position = kZero;
  Error::Verify(TryApply(conf, src_pos, position));
  return position;
}

Ref<SceneObject> TargetUtils::Resolve(const ConfTarget& conf, const Ref<Object>& self) {
  return self && conf.type == EnumTargetType::SELF ? self.As<SceneObject>() : nullptr;
}

}  // namespace mochi
