/*
 * Adds pushes to a full-body solver's effectors just before it solves. While a component is
 * enabled, the solver's `on_pre_update` reaches its `Push` through `OnSolve`. Pushes are added to
 * the offsets already there, so several components can act on one solver.
 */
#include "engine/ik/ik_offsets.h"

#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

// Rises fast to 1 and settles slowly, as `t` goes from 0 to 1.
float Recoil(float t) { return 9.48f * t * (1 - t) * (1 - t) * (1 - t); }

}  // namespace

REGISTER_COMPONENT(EffectorOffset);
REGISTER_COMPONENT(HitReaction);

void IkOffset::Describe(Description<IkOffset>& d) {
  d.Field("ik", &IkOffset::ik_).Required();
  d.Field("weight", &IkOffset::weight);
}

void IkOffset::OnEnable() { ik_->on_pre_update.Subscribe(this, &IkOffset::OnSolve); }

void IkOffset::OnDisable() {
  // The link may have emptied by now, if the solver went first.
  if (ik_) ik_->on_pre_update.Unsubscribe(this, &IkOffset::OnSolve);
}

void EffectorOffset::Push(FullBodyIk& ik) {
  ik.body.position_offset += ik.owner().TransformDirection(body) * weight;
  for (int i = 0; i < FullBodyIk::kLimbCount; ++i) {
    ik.limb_root_offsets[i] += ik.owner().TransformDirection(limb_roots[i]) * weight;
  }
}

void HitReaction::Describe(Description<HitReaction>& d) {
  d.Extends<IkOffset>();
  d.Field("duration", &HitReaction::duration_);
  d.Field("twist", &HitReaction::twist_);
}

void HitReaction::Hit(const Collider& collider, Vec3 force, Vec3 point) {
  blows_.push_back({collider.object(), force, point - collider.owner().position(), Time::time()});
}

void HitReaction::Push(FullBodyIk& ik) {
  // This must precede the division below: the blows that stay have a share of time under 1, and a
  // duration of 0 leaves none to divide by it.
  std::erase_if(blows_, [&](const Blow& blow) { return !blow.part || Time::time() - blow.start >= duration_; });
  for (const Blow& blow : blows_) {
    // The push peaks a quarter of the way through: 0.125 s after the hit when the duration is 0.5.
    const Vec3 push = blow.force * Recoil((Time::time() - blow.start) / duration_) * weight;
    const auto limb = std::ranges::find_if(ik.limbs, [&](const IkEffector& effector) {
      return effector.bone && blow.part->IsWithin(*effector.bone->parent()->parent());
    });
    if (limb != ik.limbs.end()) {
      limb->position_offset += push;
      continue;
    }
    ik.body.position_offset += push;
    const Vec3 torque = glm::cross(blow.lever, push) * ik.solver_weight;
    // The part turns here at once, not in the solve, hence the solver's weight in the torque. A
    // torque of 0.2 at a twist of 60 turns it 12 degrees. A push along the lever gives no axis to
    // turn about.
    if (!IsZero(torque)) blow.part->RotateAround(blow.part->position(), Normalized(torque), Length(torque) * twist_);
  }
}

}  // namespace engine
