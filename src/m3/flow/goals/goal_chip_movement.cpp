/*
 * Runs a configured transition from the object's present position and scale to its goal target,
 * with variants for the end scale and the flight time.
 */
#include "m3/flow/goals/goal_chip_movement.h"

namespace mochi {

REGISTER_COMPONENT(GoalChipMovement);

void GoalChipMovement::Describe(Description<GoalChipMovement>& d) {
  d.Field("fly_away_transition", &GoalChipMovement::fly_away_transition);
}

Routine GoalChipMovement::PlayMovementWithTime(float time) {
  // Works on a copy, so later flights keep the configured time.
  AnimationTransition timed = fly_away_transition;
  timed.time = time;
  return Fly(timed, owner().local_scale());
}

Routine GoalChipMovement::Fly(const AnimationTransition& transition, Vec3 end_scale) {
  return transition.Play(object(), position(), Ref<SceneObject>(goal_target), owner().local_scale(), end_scale);
}

}  // namespace mochi
