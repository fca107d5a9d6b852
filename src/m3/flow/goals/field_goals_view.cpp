/*
 * Binds the goal panel to the session and flies collected pieces into its tiles. OnStart puts goal
 * i on tile i, registers the view with the session's proxy and listens for goal changes. A flight
 * finds its target tile, raises the piece above the board in the flights that set sorting, gives
 * it a GoalChipMovement and ends in FlyWithTrail, which adds the trail and frees the chip's slot.
 * Any wait can outlast the piece, the tile or the panel, so these are looked at again between
 * steps. Ordinary pieces also share one record of the last departure, which spaces them out.
 */
#include "m3/flow/goals/field_goals_view.h"

#include "core/scene/animation_helpers.h"
#include "core/scene/components.h"
#include "core/scene/renderers.h"
#include "core/waits.h"
#include "engine/animation/clip_player.h"
#include "engine/render/flat/sprite_renderer.h"
#include "engine/render/sorting_group.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/goals/goal_chip_movement.h"
#include "m3/flow/goals/goal_view.h"
#include "m3/flow/goals/goals_view_proxy.h"
#include "m3/flow/levels/match_three_goal.h"
#include "m3/pieces/blocks/branch.h"
#include "m3/pieces/blocks/live_block.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {
namespace {

constexpr int kNoSubtype = -1;
constexpr std::string_view kFlightLayer = "UI";
constexpr float kStagger = 0.1f;
constexpr float kSugarFlightTime = 0.6f;
constexpr Vec3 kSpecialEndScale{0.66f, 0.66f, 1};
constexpr float kTrailFadeTime = 1;

// Over the board and over the panel.
void BringToFront(auto& sorted) {
  sorted.sorting_layer = kFlightLayer;
  sorted.sorting_order = 1;
}

}  // namespace

REGISTER_COMPONENT(FieldGoalsView);

void FieldGoalsView::Describe(Description<FieldGoalsView>& d) {
  d.Field("goal_views", &FieldGoalsView::goal_views_);
  d.Field("target_trail_fx_template", &FieldGoalsView::target_trail_fx_template_).Required();
  d.Field("chip_movement_prototype", &FieldGoalsView::chip_movement_prototype_).Required();
  d.Field("coin_target", &FieldGoalsView::coin_target_).Required();
}

void FieldGoalsView::OnStart() {
  const Ref<SessionAssistant> session = SessionAssistant::main;
  // Without a session the panel stays unbound: it has no goals, so no target is found, and
  // OnDestroy has no proxy to leave.
  if (!session || !session->goals) return;
  const HList<Ref<MatchThreeGoal>>& goals = session->goals->goals;
  // Later code indexes tiles by goal number and relies on this check.
  Error::Verify(goals.size() <= goal_views_.size(), "The goal panel has no room for {0} goals", goals.size());

  goals_ = goals;
  for (int i = 0; i < std::ssize(goal_views_); ++i) {
    goal_views_[i]->owner().SetActive(i < goals_.Count());
    if (i < goals_.Count()) goal_views_[i]->SetGoal(*goals_[i]);
  }
  proxy_ = session->chip_handler->goals_view();
  // Undone in OnDestroy, so that the proxy doesn't keep a view that has gone.
  proxy_->SetView(this);
  session->goals->OnGoalStateChanged.Subscribe(this, &FieldGoalsView::OnSomeGoalChanged);
}

void FieldGoalsView::OnDestroy() {
  if (proxy_) proxy_->ForgetView(this);
  goals_.Clear();
}

void FieldGoalsView::OnSomeGoalChanged(const Ref<MatchThreeGoal>& goal) {
  // Matches by type and subtype, so a goal that no tile shows is ignored. Spare tiles never match,
  // as they have no type yet.
  const auto tile = std::ranges::find_if(goal_views_, [&](const auto& view) { return view->Shows(*goal); });
  if (tile != goal_views_.end()) (*tile)->SetGoal(*goal);
}

Ref<SceneObject> FieldGoalsView::GetCoinTargetTransform() const { return coin_target_->object(); }

void FieldGoalsView::ShowCoinTarget() {
  for (const Link<GoalView>& view : goal_views_) view->Hide();
  coin_target_->Show();
}

void FieldGoalsView::AddCoinTargetReward(uint32_t reward) { coin_target_->AddReward(reward); }

Ref<SceneObject> FieldGoalsView::GetCurrentTarget(EnumMatchThreeGoal goal_type, int subtype) const {
  // Past this line there is at least one goal, and OnStart made sure there are no fewer tiles than
  // goals, so front() below has a tile to return.
  if (!IsShown() || goals_.empty()) return nullptr;
  for (int i = 0; i < goals_.Count(); ++i) {
    if (goals_[i]->GetType() == goal_type && goals_[i]->subtype == subtype) return goal_views_[i]->object();
  }
  return goal_views_.front()->object();
}

Ref<SceneObject> FieldGoalsView::FindTarget(EnumMatchThreeGoal type, int subtype) const {
  // The first tile stands in for an unknown goal, so the error below is reached only when the
  // panel is inactive or has no goals.
  if (Ref<SceneObject> target = GetCurrentTarget(type, subtype)) return target;
  std::string indexes;
  for (int i = 0; i < goals_.Count(); ++i) indexes += (i > 0 ? "," : "") + std::to_string(i);
  Log::Errorf(
      "Unable play fly_to_goal animation because unable find target for type#{0} and subtype#{1} when targets accepted "
      "for colors [{2}] only",
      EnumName(type), subtype, indexes);
  return nullptr;
}

Routine FieldGoalsView::WaitUntilShown() {
  co_await Utils::WaitUntil([this] { return IsShown(); }, 1);
}

Routine FieldGoalsView::PlayFlyToGoalViewAnimation(EnumMatchThreeGoal type, int color, Ref<SpriteRenderer> sprite,
                                                   Ref<SceneObject> chip_transform) {
  co_await WaitUntilShown();
  const Ref<SceneObject> target = FindTarget(type, color);
  if (!target) co_return;
  BringToFront(*sprite);
  co_await PlayFlyAwayAnimation(chip_transform, target);
}

Routine FieldGoalsView::PlaySugarFlyToGoalViewAnimation(int color, Ref<SortingGroup> sprites_group,
                                                        Ref<SceneObject> chip_transform, Routine fly_away) {
  // The wait alone doesn't prove that the panel is there; FindTarget returns nothing if it is
  // still inactive.
  co_await WaitUntilShown();
  const Ref<SceneObject> target = FindTarget(EnumMatchThreeGoal::SugarDrop, color);
  if (!target) co_return;
  BringToFront(*sprites_group);
  co_await std::move(fly_away);
  // The routine just awaited takes time, and the piece or the tile may be gone by now.
  if (!chip_transform || !target) co_return;
  const auto movement = AddMovementScriptToChip(*chip_transform, target);
  co_await FlyWithTrail(chip_transform, movement->PlayMovementWithTime(kSugarFlightTime));
}

Routine FieldGoalsView::PlayLiveBlockFlyToGoalViewAnimation(Ref<LiveBlock> live_block) {
  const auto target = FindTarget(EnumMatchThreeGoal::ButterflyBlock, static_cast<int>(live_block->GetType()));
  if (!target) co_return;
  // Attached to the animal and not to the block, so it is the animal that flies. If the animal is
  // destroyed during the preparation below, the movement goes with it and the flight is skipped.
  const auto movement = AddMovementScriptToChip(*live_block->animal, target);
  co_await live_block->BeforeMoveToTarget(target);
  if (movement) co_await FlyWithTrail(movement->object(), movement->PlayMovementWithTime(live_block->flight_time()));
}

Routine FieldGoalsView::PlayBranchFlyToGoalViewAnimation(Ref<Branch> branch) {
  branch->CreateBranchCrushFx();
  co_await PlayFlyToGoalViewAnimation(EnumMatchThreeGoal::Branch, kNoSubtype, branch->image, branch->object());
}

Routine FieldGoalsView::PlayCreatureFlyToGoalViewAnimation(Ref<SceneObject> creature, Ref<IBlockWithCreature> block) {
  const auto entrance = EnsureComponent<AnimationCompleteHelper>(creature);
  co_await block->PlayBlockDestroy();
  // The creature may still be playing its entrance when the block has finished breaking, and the
  // flight shouldn't cut into it. If the helper is gone the wait ends, rather than lasting
  // forever.
  co_await WaitUntil([&] { return !entrance || entrance->isDone; });
  co_await PlaySpecialChipsFlyToGoalViewAnimation(EnumMatchThreeGoal::BlockCreature, creature);
}

Routine FieldGoalsView::PlayGrowFlyToGoalViewAnimation(Ref<SceneObject> chip_transform) {
  return PlaySpecialChipsFlyToGoalViewAnimation(EnumMatchThreeGoal::Growing, chip_transform);
}

Routine FieldGoalsView::PlaySpecialChipsFlyToGoalViewAnimation(EnumMatchThreeGoal type, Ref<SceneObject> piece) {
  co_await WaitUntilShown();
  // Leaves quietly when the panel is inactive, before FindTarget would log an error.
  if (!IsShown() || !piece) co_return;
  const Ref<SceneObject> target = FindTarget(type, kNoSubtype);
  if (!target) co_return;
  SetSpriteLayerToAllChilds(piece, kFlightLayer, 1);
  co_await FlyWithTrail(piece, AddMovementScriptToChip(*piece, target)->PlayMovementParams(kSpecialEndScale));
}

Routine FieldGoalsView::PlayFlyAwayAnimation(Ref<SceneObject> piece, Ref<SceneObject> target) {
  // A piece without a clip player goes straight on to the stagger.
  if (const auto player = piece ? piece->GetComponent<ClipPlayer>() : nullptr) {
    player->Play("FlyAwayDestroying");
    co_await WaitWhile([&] { return player && player->IsPlaying("FlyAwayDestroying"); });
  }
  co_await WaitForAnotherFlyingChips(piece);
  if (piece && target) co_await FlyWithTrail(piece, AddMovementScriptToChip(*piece, target)->PlayMovement());
}

// Pieces that would start from one spot in one frame leave one after another.
Routine FieldGoalsView::WaitForAnotherFlyingChips(Ref<SceneObject> piece) {
  // Say three pieces share a spot at time 5.0. The first records the spot and 5.0 and leaves; the
  // other two wait 0.1. On waking, the second finds an old time stamp, records the new one and
  // leaves, while the third matches that new record and waits once more. The loop is what makes
  // the third test again; a single check would release both together.
  while (piece && Approximately(piece->position(), fly_away_start_position_) &&
         fly_away_time_stamp_ == Time::precise_time()) {
    co_await WaitSeconds(kStagger);
  }
  if (!piece) co_return;
  fly_away_start_position_ = piece->position();
  fly_away_time_stamp_ = Time::precise_time();
}

Ref<GoalChipMovement> FieldGoalsView::AddMovementScriptToChip(SceneObject& piece,
                                                              const Ref<SceneObject>& target) const {
  // The piece gets its own component with a copy of the prototype's transition, so the designer's
  // settings live in one place.
  const auto movement = piece.AddComponent<GoalChipMovement>();
  movement->fly_away_transition = chip_movement_prototype_->fly_away_transition;
  movement->goal_target = target;
  return movement;
}

Routine FieldGoalsView::FlyWithTrail(Ref<SceneObject> piece, Routine movement) {
  // The trail is a child of the piece and so follows it through the flight.
  const Ref<SceneObject> trail = Instantiate(target_trail_fx_template_, piece);
  // The chip gives up its slot before the flight is awaited, not after it lands.
  if (const auto chip = piece->GetComponent<Chip>()) chip->RemoveFromSlot();
  co_await std::move(movement);
  DestroyFx(trail);
}

void FieldGoalsView::DestroyFx(const Ref<SceneObject>& fx) {
  if (!fx) return;
  // Detached first, so that the trail can fade for a second even if the piece is destroyed right
  // after landing.
  fx->SetParent(nullptr);
  IsShown() ? fx->DestroyAfter(kTrailFadeTime) : fx->Destroy();
}

}  // namespace mochi
