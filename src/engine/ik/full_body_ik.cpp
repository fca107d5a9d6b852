/*
 * Poses a skeleton toward targets: Solve moves the body bone, then turns the two joints above each
 * limb's end bone to bring it to its goal. HeadEffector, while enabled, shifts the head and spine
 * whenever the solver's on_pre_update fires. Weights blend from the pose the bones have at that
 * moment, and an effector's offset is zeroed once Solve has used it.
 */
#include "engine/ik/full_body_ik.h"

#include "engine/reflect/describe.h"
#include "engine/scene/roster.h"

namespace engine {
namespace {

constexpr float kNearEnough = 1e-4f;
constexpr float kLargestHeadTurn = 90;

// Turns `bone` so that the point `from`, which moves with it, comes to lie in the direction of `to`.
void Swing(SceneObject& bone, Vec3 from, Vec3 to, float weight = 1) {
  // Changes direction, not distance: with the bone at the origin, `from` (1, 0, 0) and `to` (0, 3,
  // 0), the point lands on (0, 1, 0).
  const Quat turn = FromToRotation(from - bone.position(), to - bone.position());
  bone.set_rotation(Slerp(Quat(), turn, weight) * bone.rotation());
}

Vec3 GoalOf(const IkEffector& effector, float weight) {
  const Vec3 now = effector.bone->position();
  const Vec3 pulled = effector.target ? Lerp(now, effector.target->position(), effector.position_weight * weight) : now;
  // position_weight does not scale the offset: from 0 toward 10 with both weights 0.5 gives 2.5,
  // and an offset of 2 makes it 3.5.
  return pulled + effector.position_offset * weight;
}

}  // namespace

REGISTER_COMPONENT(FullBodyIk);
REGISTER_COMPONENT(HeadEffector);

void IkEffector::Describe(Description<IkEffector>& d) {
  d.Field("bone", &IkEffector::bone).Required();
  d.Field("target", &IkEffector::target);
  d.Field("position_weight", &IkEffector::position_weight);
  d.Field("rotation_weight", &IkEffector::rotation_weight);
}

void FullBodyIk::Describe(Description<FullBodyIk>& d) {
  static constexpr std::string_view kNames[] = {"left_hand", "right_hand", "left_foot", "right_foot"};
  d.Extends<IkSolver>();
  d.Field("body", &FullBodyIk::body).Required();
  for (int i = 0; i < kLimbCount; ++i) {
    d.Property(
        kNames[i], [i](FullBodyIk& self) { return self.limbs[i]; },
        [i](FullBodyIk& self, IkEffector limb) { self.limbs[i] = std::move(limb); });
  }
}

void FullBodyIk::OnEnable() { Roster<FullBodyIk>::Add(this); }
void FullBodyIk::OnDisable() { Roster<FullBodyIk>::Remove(this); }

void FullBodyIk::Solve() {
  body.bone->set_position(GoalOf(body, solver_weight));
  body.position_offset = kZero;
  for (int i = 0; i < kLimbCount; ++i) {
    IkEffector& limb = limbs[i];
    if (!limb.bone) continue;
    // Comes before GoalOf, which starts from where the bone is now. The bone needs two ancestors,
    // the joints that Reach turns.
    limb.bone->parent()->parent()->Move(std::exchange(limb_root_offsets[i], kZero) * solver_weight);
    Reach(limb, GoalOf(limb, solver_weight));
    limb.position_offset = kZero;
    if (!limb.target) continue;
    // Follows Reach, whose swings turn the end bone along with the joints above it.
    limb.bone->set_rotation(
        Slerp(limb.bone->rotation(), limb.target->rotation(), limb.rotation_weight * solver_weight));
  }
}

void FullBodyIk::Reach(const IkEffector& limb, Vec3 goal) const {
  SceneObject& foot = *limb.bone;
  SceneObject& knee = *foot.parent();
  SceneObject& hip = *knee.parent();
  const float distance = Distance(hip.position(), goal);
  // The second test also keeps the division by distance below away from zero.
  if (Distance(foot.position(), goal) < kNearEnough || distance < kNearEnough) return;

  // The knee lies on the circle where the two bones meet, on the side where it is now; a straight one bends back.
  const float upper = Distance(hip.position(), knee.position()), lower = Distance(knee.position(), foot.position());
  const Vec3 toward = (goal - hip.position()) / distance;
  const Vec3 bend = ProjectOnPlane(knee.position() - hip.position(), foot.position() - hip.position());
  const Vec3 side = Normalized(ProjectOnPlane(bend - owner().forward() * 0.01f, toward));
  // By the law of cosines, bones of 3 and 4 with the goal at 5 put the knee 1.8 along and 2.4
  // aside. When the goal is too far, the clamp makes the square root 0 instead of NaN, and the
  // limb points straight at it.
  const float along = Clamp((distance * distance + upper * upper - lower * lower) / (2 * distance), -upper, upper);
  Swing(hip, knee.position(), hip.position() + toward * along + side * std::sqrt(upper * upper - along * along));
  Swing(knee, foot.position(), goal);
}

void HeadEffector::Describe(Description<HeadEffector>& d) {
  d.Field("ik", &HeadEffector::ik_).Required();
  d.Field("head", &HeadEffector::head_).Required();
  d.Field("spine", &HeadEffector::spine_).Required();
  d.Field("reach", &HeadEffector::reach_);
}

void HeadEffector::OnEnable() { ik_->on_pre_update.Subscribe(this, &HeadEffector::Pull); }

void HeadEffector::OnDisable() {
  if (ik_) ik_->on_pre_update.Unsubscribe(this, &HeadEffector::Pull);
}

void HeadEffector::Pull() {
  const float weight = ik_->solver_weight;
  // With reach_ 0.5 and body_clamp_weight 0.6 the shift is at most 0.2, before the weights.
  const Vec3 shift = ClampLength(owner().position() - head_->position(), reach_ * (1 - body_clamp_weight));
  const Vec3 goal = head_->position() + shift * position_weight * weight;
  const Quat turned = RotateTowards(head_->rotation(), owner().rotation(), kLargestHeadTurn * (1 - head_clamp_weight));
  const Quat rotation = Slerp(head_->rotation(), turned, rotation_weight * weight);
  // Goal and rotation are worked out beforehand because this swing carries the head; setting both
  // afterwards makes them hold whatever ccd_weight is.
  Swing(*spine_, head_->position(), goal, ccd_weight);
  head_->set_position(goal);
  head_->set_rotation(rotation);
}

}  // namespace engine
