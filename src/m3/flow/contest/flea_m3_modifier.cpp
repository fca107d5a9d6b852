/*
 * Runs the flea contest through a session's events. At session start the modifier makes a hidden
 * jar and puts fleas on random chips; at game start the jar opens. When a chip is destroyed, its
 * flea moves to the slot, flies to the jar and fires on_destroy, which raises both the jar's
 * displayed count and the modifier's own. A win passes the modifier's count to a window command
 * and to on_success.
 */
#include "m3/flow/contest/flea_m3_modifier.h"

#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "config/m3_level.h"
#include "config/record_extensions.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/sorting_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "engine/ui/text/text_style.h"
#include "m3/core/field/field.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/hud/ui_assistant.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/levels/match_three_play_token.h"
#include "m3/flow/windows/flea_contest_windows.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip.h"
#include "ui/object_templates.h"
#include "ui/window_layer.h"

namespace mochi {

REGISTER_COMPONENT(FleaJar);
REGISTER_COMPONENT(ChipFlea);

void AnimationTransitionList::Describe(Description<AnimationTransitionList>& d) {
  d.Field("transitions", &AnimationTransitionList::transitions);
}

void FleaJar::Describe(Description<FleaJar>& d) {
  d.Field("anim", &FleaJar::anim_).Required();
  d.Field("panel_go", &FleaJar::panel_go_).Required();
  d.Field("panel_image", &FleaJar::panel_image_).Required();
  d.Field("jar_image", &FleaJar::jar_image_).Required();
  d.Field("tf_counter", &FleaJar::tf_counter_).Required();
  d.Field("fly_target", &FleaJar::fly_target_).Required();
  d.Field("particles", &FleaJar::particles_).Required();
  d.Field("hard_level_iamge_material", &FleaJar::hard_level_iamge_material_);
  d.Field("hard__level_text_material", &FleaJar::hard__level_text_material_);
}

void FleaJar::OnCreate() {
  // The panel stays hidden until Show, though its counter already reads 0.
  panel_go_->SetActive(false);
  UpdateTextField();
}

void FleaJar::Show() {
  panel_go_->SetActive(true);
  anim_->Play("flea_jar_open_ac");
}

void FleaJar::GatherFlea() {
  ++flea_count_;
  UpdateTextField();
  // Effects already running are not restarted, so fleas landing close together share one burst and
  // one clip, and the opening clip is not cut short. The count above still rises for each.
  if (!particles_->is_playing()) particles_->Play();
  if (!anim_->is_playing()) anim_->Play("flea_cup_anim");
}

// Both the panel and the jar take the same material. These assets are not marked Required in
// Describe, unlike the parts they are applied to.
void FleaJar::SetViewOnHardLevelView() {
  panel_image_->material = hard_level_iamge_material_;
  jar_image_->material = hard_level_iamge_material_;
  tf_counter_->style = hard__level_text_material_;
}

void FleaJar::UpdateTextField() { tf_counter_->set_text(std::to_string(flea_count_)); }

void ChipFlea::Describe(Description<ChipFlea>& d) {
  d.Field("star", &ChipFlea::star_).Required();
  d.Field("star_tail", &ChipFlea::star_tail_).Required();
  d.Field("transition_list", &ChipFlea::transition_list_);
  d.Field("anim", &ChipFlea::anim_).Required();
}

// The template's own offset places it on the chip.
void ChipFlea::SetChip(const Ref<Chip>& chip, const Ref<SceneObject>& target_to_fly) {
  owner().SetParent(chip->object(), Keep::Local);
  chip_ = chip;
  // The flea lives as the chip's child until this event, which is its cue to leave.
  chip->on_destroy.Subscribe(this, &ChipFlea::ChipDestroyHandler);
  target_to_fly_ = target_to_fly;
}

void ChipFlea::ChipDestroyHandler() { StartRoutine(FleaDestroyRoutine()); }

Routine ChipFlea::FleaDestroyRoutine() {
  const Ref<SessionAssistant> session = SessionAssistant::main;
  // Once the goals are reached, a freed flea stays with its chip and on_destroy does not fire, so
  // it is not counted.
  if (session && session->goals && session->goals->IsReached()) co_return;
  // It leaves the chip for the cell under it, which stays when the chip goes.
  const Ref<Chip> chip = chip_;
  // The slot has to be read and the parent changed before the first co_await, while the chip is
  // still there to ask. Without a slot the flea goes to the scene's root and keeps its place in
  // the world.
  const Ref<Slot> slot = chip ? Ref<Slot>(chip->slot) : nullptr;
  owner().SetParent(slot ? slot->object() : nullptr, Keep::World);
  star_->SetActive(true);
  star_tail_->SetActive(true);
  // Over the goal panel on its way, as the pieces that fly to goals are.
  if (const Ref<SortingGroup> group = owner().GetComponent<SortingGroup>()) {
    group->sorting_layer = "UI";
    group->sorting_order = 1;
  }
  co_await FlyToTargetRoutine();
  // Fired while the flea still exists, and also when the flight was skipped for want of a
  // transition or target, so the flea counts either way.
  on_destroy.Fire();
  owner().Destroy();
}

Routine ChipFlea::FlyToTargetRoutine() {
  anim_->Play("flea_fly_ac");
  while (anim_->is_playing()) co_await NextFrame();
  // Returning here ends only the flight; FleaDestroyRoutine carries on and finishes the flea.
  if (transition_list_.transitions.empty() || !target_to_fly_) co_return;
  // Read after the clip has ended, so that the flight begins wherever the clip left the flea.
  const Vec3 from = position();
  co_await transition_list_.transitions.front().Play(object(), Vec2(from.x, from.y), Ref<SceneObject>(target_to_fly_),
                                                     owner().local_scale(), Vec3(1));
}

FleaM3Modifier::FleaM3Modifier(EnumContestType contest_type, Range spawn_on_normal, Range spawn_on_hard,
                               uint32_t /*fleas_goal*/, uint32_t fleas_left_to_collect)
    : contest_type_(contest_type),
      spawn_on_normal_(std::move(spawn_on_normal)),
      spawn_on_hard_(std::move(spawn_on_hard)),
      fleas_left_to_collect_(fleas_left_to_collect) {}

// Each subscription made here has its counterpart in Dispose, and the two lists must be kept in
// step, or a handler could be called on a modifier that has been disposed of.
void FleaM3Modifier::Init(const Ref<SessionAssistant>& session, const Ref<UIAssistant>& ui, const Ref<MatchThree>& m3) {
  session_ = session;
  ui_ = ui;
  m3_ = m3;
  session->on_session_started.Subscribe(this, &FleaM3Modifier::SessionStartHandler);
  session->on_game_started.Subscribe(this, &FleaM3Modifier::SessionGameStartHandler);
  session->on_win.Subscribe(this, &FleaM3Modifier::SessionWinHandler);
  m3->on_before_m3_victory_command.Subscribe(this, &FleaM3Modifier::M3BeforeVictoryHandler);
}

void FleaM3Modifier::Dispose() {
  // The session is held by a Link and may be gone by now, in which case there is nothing to
  // unsubscribe from.
  if (const Ref<SessionAssistant> session = session_) {
    session->on_session_started.Unsubscribe(this, &FleaM3Modifier::SessionStartHandler);
    session->on_game_started.Unsubscribe(this, &FleaM3Modifier::SessionGameStartHandler);
    session->on_win.Unsubscribe(this, &FleaM3Modifier::SessionWinHandler);
  }
  if (m3_) m3_->on_before_m3_victory_command.Unsubscribe(this, &FleaM3Modifier::M3BeforeVictoryHandler);
}

// With no session or no play token the level counts as normal.
bool FleaM3Modifier::IsHardLevel() const {
  const Ref<SessionAssistant> session = session_;
  return session && session->m3_token && session->m3_token->IsLevelHard();
}

void FleaM3Modifier::SessionStartHandler() {
  // The jar comes first, because SpawnFlea asks it for the fly target of each flea.
  SpawnFleaJar();
  SpawnFleasOnField();
}

void FleaM3Modifier::SpawnFleaJar() {
  jar_ = ObjectTemplates::New(flea_jar_template)->GetComponent<FleaJar>();
  const Ref<SceneObject> panel = ui_ ? ui_->GetTargetPanel() : nullptr;
  jar_->owner().SetParent(panel, Keep::Local);
  if (IsHardLevel()) jar_->SetViewOnHardLevelView();
  // Sibling order belongs to a parent, so this must follow SetParent.
  jar_->owner().SetAsFirstSibling();
}

void FleaM3Modifier::SpawnFleasOnField() {
  // One number is drawn for the whole field, from the range that matches the level's difficulty.
  const int count = RangeExtensions::Rand(IsHardLevel() ? spawn_on_hard_ : spawn_on_normal_);
  for (const Ref<Slot>& slot : FieldExtensions::GetRandomPossibleFleaSlots(*session_->field, count)) SpawnFlea(slot);
}

void FleaM3Modifier::SpawnFlea(const Ref<Slot>& slot) {
  // The upper bound has to be exclusive: with three templates the index may be 0, 1 or 2.
  const auto pick = engine::Random::Int(0, static_cast<int32_t>(flea_templates.size()));
  const Ref<ChipFlea> flea = ObjectTemplates::New(flea_templates[pick])->GetComponent<ChipFlea>();
  // The slot must hold a chip, since the flea is attached to it and the chip is marked right
  // after.
  const Ref<Chip> chip = slot->chip();
  flea->SetChip(chip, jar_->GetFlyTarget());
  chip->is_contest_chip = true;
  flea->on_destroy.Subscribe(this, &FleaM3Modifier::FleaDestroyHandler);
}

void FleaM3Modifier::FleaDestroyHandler() {
  if (jar_) jar_->GatherFlea();
  // Counted apart from the jar, whose number is only for display, so the result does not depend on
  // the jar being there.
  ++collected_fleas_;
}

void FleaM3Modifier::SessionGameStartHandler() {
  if (jar_) jar_->Show();
}

// Queued before the victory window, so that the fleas come first.
void FleaM3Modifier::M3BeforeVictoryHandler() {
  // The command copies both numbers now, so a flea that lands after this point does not change
  // what the window shows.
  G::engine->cmd->Add(New<MatchThreeFleaCollectCommand>(collected_fleas_, fleas_left_to_collect_));
}

// This is the only place that fires on_success, so a session that is not won reports no fleas.
void FleaM3Modifier::SessionWinHandler() { on_success.Fire(collected_fleas_); }

Routine MatchThreeFleaCollectCommand::OnExecute() {
  // This is a plain function, not a coroutine: the window is requested at once, and the returned
  // routine is only the wait for its close. The order matters, as the wait needs a window to wait
  // for.
  G::windows->ShowWindow<FleaCollectAfterM3Window>(collected_fleas_, fleas_left_);
  return G::windows->WaitForWindowClose<FleaCollectAfterM3Window>();
}

}  // namespace mochi
