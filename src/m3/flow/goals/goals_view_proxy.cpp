/*
 * Forwards each flight request to the current view and wraps the routine that comes back, so that
 * a counter stays up for as long as the flight runs. SetView and ForgetView change the view, and
 * the counter starts again at 0 with each change. With no view a flight becomes an empty routine
 * and the coin calls do nothing, except GetCoinTargetTransform, which needs a view.
 */
#include "m3/flow/goals/goals_view_proxy.h"

namespace mochi {

void GoalsViewProxy::SetView(const Ref<IGoalFlightAnimator>& view) {
  if (flights_count_ != 0) {
    const IGoalFlightAnimator* next = view.get();
    Log::Errorf("Set view to {0} when flight count is {1}", next ? TypeName(typeid(*next)) : "", flights_count_);
  }
  // Flights begun under the old view may still land after this and take the count below 0: two of
  // them lead from 0 to -2.
  flights_count_ = 0;
  view_ = view;
}

void GoalsViewProxy::ForgetView(const Ref<IGoalFlightAnimator>& view) {
  // Only the view in place can take itself out, so a panel that leaves after its successor has
  // been set does not remove that one.
  if (view_ == view) SetView(nullptr);
}

// The routine is taken by value, so this coroutine's frame owns it until the flight ends or is
// stopped.
Routine GoalsViewProxy::Counted(Routine flight) {
  ++flights_count_;
  // A flight is stopped with its piece, and the board would then be busy for good.
  const ScopeExit land([this] { --flights_count_; });
  co_await std::move(flight);
}

Routine GoalsViewProxy::PlayFlyToGoalViewAnimation(EnumMatchThreeGoal type, int color, Ref<SpriteRenderer> sprite,
                                                   Ref<SceneObject> chip_transform) {
  return view_ ? Counted(view_->PlayFlyToGoalViewAnimation(type, color, sprite, chip_transform)) : Routine();
}

Routine GoalsViewProxy::PlaySugarFlyToGoalViewAnimation(int color, Ref<SortingGroup> sprites_group,
                                                        Ref<SceneObject> chip_transform, Routine fly_away) {
  // Without a view fly_away is dropped here and not awaited.
  if (!view_) return {};
  return Counted(view_->PlaySugarFlyToGoalViewAnimation(color, sprites_group, chip_transform, std::move(fly_away)));
}

Routine GoalsViewProxy::PlayLiveBlockFlyToGoalViewAnimation(Ref<LiveBlock> live_block) {
  return view_ ? Counted(view_->PlayLiveBlockFlyToGoalViewAnimation(live_block)) : Routine();
}

Routine GoalsViewProxy::PlayBranchFlyToGoalViewAnimation(Ref<Branch> branch) {
  return view_ ? Counted(view_->PlayBranchFlyToGoalViewAnimation(branch)) : Routine();
}

Routine GoalsViewProxy::PlayCreatureFlyToGoalViewAnimation(Ref<SceneObject> creature, Ref<IBlockWithCreature> block) {
  return view_ ? Counted(view_->PlayCreatureFlyToGoalViewAnimation(creature, block)) : Routine();
}

Routine GoalsViewProxy::PlayGrowFlyToGoalViewAnimation(Ref<SceneObject> chip_transform) {
  return view_ ? Counted(view_->PlayGrowFlyToGoalViewAnimation(chip_transform)) : Routine();
}

Ref<SceneObject> GoalsViewProxy::GetCoinTargetTransform() const {
  Error::Verify(HasView(), "view is null");
  return view_->GetCoinTargetTransform();
}

void GoalsViewProxy::ShowCoinTarget() {
  if (view_) view_->ShowCoinTarget();
}

void GoalsViewProxy::AddCoinTargetReward(uint32_t reward) {
  if (view_) view_->AddCoinTargetReward(reward);
}

}  // namespace mochi
