// The goal panel beside the board, and the flights of pieces into it. It binds to the session when first shown.
#pragma once

#include <vector>

#include "core/containers/hlist.h"
#include "m3/flow/goals/goal_flight_animator.h"
#include "ui/view.h"

namespace mochi {

class CoinTarget;
class GoalChipMovement;
class GoalsViewProxy;
class GoalView;
class MatchThreeGoal;

class FieldGoalsView : public View, public IGoalFlightAnimator {
 public:
  static void Describe(Description<FieldGoalsView>& d);

  Routine PlayFlyToGoalViewAnimation(EnumMatchThreeGoal type, int color, Ref<SpriteRenderer> sprite,
                                     Ref<SceneObject> chip_transform) override;
  Routine PlaySugarFlyToGoalViewAnimation(int color, Ref<SortingGroup> sprites_group, Ref<SceneObject> chip_transform,
                                          Routine fly_away) override;
  Routine PlayLiveBlockFlyToGoalViewAnimation(Ref<LiveBlock> live_block) override;
  Routine PlayBranchFlyToGoalViewAnimation(Ref<Branch> branch) override;
  Routine PlayCreatureFlyToGoalViewAnimation(Ref<SceneObject> creature, Ref<IBlockWithCreature> block) override;
  Routine PlayGrowFlyToGoalViewAnimation(Ref<SceneObject> chip_transform) override;

  Ref<SceneObject> GetCoinTargetTransform() const override;
  void ShowCoinTarget() override;
  void AddCoinTargetReward(uint32_t reward) override;

  // That goal's tile, or else the first. Unset while the panel is inactive or has no goals.
  Ref<SceneObject> GetCurrentTarget(EnumMatchThreeGoal goal_type, int subtype) const;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnSomeGoalChanged(const Ref<MatchThreeGoal>& goal);

  bool IsShown() const { return !is_destroyed() && owner().active_in_scene(); }
  Routine WaitUntilShown();
  // Logs when there is none.
  Ref<SceneObject> FindTarget(EnumMatchThreeGoal type, int subtype) const;
  Routine PlayFlyAwayAnimation(Ref<SceneObject> piece, Ref<SceneObject> target);
  Routine PlaySpecialChipsFlyToGoalViewAnimation(EnumMatchThreeGoal type, Ref<SceneObject> piece);
  Routine WaitForAnotherFlyingChips(Ref<SceneObject> piece);
  Ref<GoalChipMovement> AddMovementScriptToChip(SceneObject& piece, const Ref<SceneObject>& target) const;
  Routine FlyWithTrail(Ref<SceneObject> piece, Routine movement);
  void DestroyFx(const Ref<SceneObject>& fx);

  std::vector<Link<GoalView>> goal_views_;  // Goal i is always on tile i.
  Ref<Template> target_trail_fx_template_;
  Link<GoalChipMovement> chip_movement_prototype_;
  Link<CoinTarget> coin_target_;

  Link<GoalsViewProxy> proxy_;
  HList<Ref<MatchThreeGoal>> goals_;
  Vec3 fly_away_start_position_ = kZero;
  double fly_away_time_stamp_ = -1;
};

}  // namespace mochi
