// Flies its object to a goal's tile, which may move meanwhile.
#pragma once

#include "core/scene/animation_transition.h"
#include "ui/view.h"

namespace mochi {

class GoalChipMovement : public View {
 public:
  static void Describe(Description<GoalChipMovement>& d);

  Routine PlayMovement() { return PlayMovementParams(kOne); }
  Routine PlayMovementParams(Vec3 end_scale) { return Fly(fly_away_transition, end_scale); }
  // Keeps its scale. The time is for this flight alone.
  Routine PlayMovementWithTime(float time);

  Link<SceneObject> goal_target;
  AnimationTransition fly_away_transition;

 private:
  Routine Fly(const AnimationTransition& transition, Vec3 end_scale);
};

}  // namespace mochi
