/*
 * Turns bones so that the way they face swings towards the target. `OnCreate` keeps this object's
 * forward direction in each bone's own space, so it must run in the pose where they all look
 * ahead. `Solve` then goes from spine to head to eyes, and `Turn` measures each bone afresh, after
 * the turns before it.
 */
#include "engine/ik/look_at_ik.h"

#include "engine/reflect/describe.h"
#include "engine/scene/roster.h"

namespace engine {
namespace {

// Further round than this a part gives up by degrees, so that it never whips from one shoulder to the other.
constexpr float kGiveUpAngle = 120;

}  // namespace

REGISTER_COMPONENT(LookAtIk);

void LookAtIk::Describe(Description<LookAtIk>& d) {
  d.Extends<IkSolver>();
  d.Field("target", &LookAtIk::target);
  d.Field("spine", &LookAtIk::spine_bones_);
  d.Field("head", &LookAtIk::head_bone_).Required();
  d.Field("eyes", &LookAtIk::eye_bones_);
  d.Field("eye_reach", &LookAtIk::eye_reach_);
}

void LookAtIk::OnCreate() {
  const auto gaze_of = [&](const Link<SceneObject>& bone) {
    return Gaze{bone, bone->InverseTransformDirection(owner().forward())};
  };
  std::ranges::transform(spine_bones_, std::back_inserter(spine_), gaze_of);
  std::ranges::transform(eye_bones_, std::back_inserter(eyes_), gaze_of);
  head_ = gaze_of(head_bone_);
}

void LookAtIk::OnEnable() { Roster<LookAtIk>::Add(this); }
void LookAtIk::OnDisable() { Roster<LookAtIk>::Remove(this); }

void LookAtIk::Solve() {
  if (!target || solver_weight <= 0) return;
  // The bones share the weight: three of them at 0.6 get 0.2 each.
  for (const Gaze& bone : spine_) Turn(bone, bodyWeight / spine_.size(), clampWeight);
  Turn(head_, headWeight, clampWeightHead);
  for (const Gaze& eye : eyes_) Turn(eye, eyesWeight * eye_reach_, clampWeightEyes);
}

void LookAtIk::Turn(const Gaze& gaze, float weight, float stiffness) const {
  const Vec3 now = gaze.bone->TransformDirection(gaze.axis);
  const Vec3 wanted = target->position() - gaze.bone->position();
  const float angle = Angle(now, wanted);
  const Vec3 axis = Normalized(glm::cross(now, wanted));
  // With the target dead ahead or exactly behind there is no axis to turn about.
  if (IsZero(axis)) return;
  // At a stiffness of 0.5 the limit is 90 degrees. A target 150 degrees round is halfway from 120
  // to 180, which halves that to 45.
  const float turn = std::min(angle, 180 * (1 - Clamp01(stiffness))) * InverseLerp(180, kGiveUpAngle, angle);
  gaze.bone->set_rotation(AngleAxis(turn * weight * solver_weight, axis) * gaze.bone->rotation());
}

}  // namespace engine
