// What the board asks of whatever shows its goals: to fly pieces to them, and to count the coins of a win.
#pragma once

#include "config/m3_enums.h"
#include "core/prelude.h"

namespace engine {
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace mochi {

class Branch;
class IBlockWithCreature;
class LiveBlock;

class IGoalFlightAnimator {
 public:
  virtual ~IGoalFlightAnimator() = default;

  // `color` is the goal's subtype, and -1 for a kind that has none.
  virtual Routine PlayFlyToGoalViewAnimation(EnumMatchThreeGoal type, int color, Ref<SpriteRenderer> sprite,
                                             Ref<SceneObject> chip_transform) = 0;
  // `fly_away` runs first, and may be empty.
  virtual Routine PlaySugarFlyToGoalViewAnimation(int color, Ref<SortingGroup> sprites_group,
                                                  Ref<SceneObject> chip_transform, Routine fly_away) = 0;
  virtual Routine PlayLiveBlockFlyToGoalViewAnimation(Ref<LiveBlock> live_block) = 0;
  virtual Routine PlayBranchFlyToGoalViewAnimation(Ref<Branch> branch) = 0;
  virtual Routine PlayCreatureFlyToGoalViewAnimation(Ref<SceneObject> creature, Ref<IBlockWithCreature> block) = 0;
  virtual Routine PlayGrowFlyToGoalViewAnimation(Ref<SceneObject> chip_transform) = 0;

  virtual Ref<SceneObject> GetCoinTargetTransform() const = 0;
  virtual void ShowCoinTarget() = 0;
  virtual void AddCoinTargetReward(uint32_t reward) = 0;
};

}  // namespace mochi
