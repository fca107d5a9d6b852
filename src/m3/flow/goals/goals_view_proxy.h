// Stands between the session and the goal panel: it counts the flights, and lets a board be played with no panel.
#pragma once

#include "m3/flow/goals/goal_flight_animator.h"

namespace mochi {

class GoalsViewProxy : public Object, public IGoalFlightAnimator {
 public:
  // 0 or less means none.
  int FlightsCount() const { return flights_count_; }

  void SetView(const Ref<IGoalFlightAnimator>& view);
  void ForgetView(const Ref<IGoalFlightAnimator>& view);
  bool HasView() const { return static_cast<bool>(view_); }

  Routine PlayFlyToGoalViewAnimation(EnumMatchThreeGoal type, int color, Ref<SpriteRenderer> sprite,
                                     Ref<SceneObject> chip_transform) override;
  Routine PlaySugarFlyToGoalViewAnimation(int color, Ref<SortingGroup> sprites_group, Ref<SceneObject> chip_transform,
                                          Routine fly_away) override;
  Routine PlayLiveBlockFlyToGoalViewAnimation(Ref<LiveBlock> live_block) override;
  Routine PlayBranchFlyToGoalViewAnimation(Ref<Branch> branch) override;
  Routine PlayCreatureFlyToGoalViewAnimation(Ref<SceneObject> creature, Ref<IBlockWithCreature> block) override;
  Routine PlayGrowFlyToGoalViewAnimation(Ref<SceneObject> chip_transform) override;

  // Throws without a view.
  Ref<SceneObject> GetCoinTargetTransform() const override;
  void ShowCoinTarget() override;
  void AddCoinTargetReward(uint32_t reward) override;

 private:
  Routine Counted(Routine flight);

  Link<IGoalFlightAnimator> view_;
  int flights_count_ = 0;
};

}  // namespace mochi
