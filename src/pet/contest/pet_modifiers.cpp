/*
 * Shows an effect on the cat for each active contest and takes it away when the contest leaves
 * that state. On start the applier makes modifiers for the contests already active, then follows
 * the manager's status event for later changes. Each modifier is given the skeleton before it is
 * activated, because activation reads the bones from it.
 */
#include "pet/contest/pet_modifiers.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "quests/contests/contest.h"
#include "quests/contests/contest_manager.h"
#include "ui/object_templates.h"

namespace mochi {

REGISTER_COMPONENT(PetSkeleton);
REGISTER_COMPONENT(PetModifierApplier);

void PetSkeleton::Describe(Description<PetSkeleton>& d) {
  d.Field("midPart1_M", &PetSkeleton::midPart1_M_).Required();
  d.Field("midPart2_M", &PetSkeleton::midPart2_M_).Required();
}

// SetPet must come first. An early return leaves both effect references null, which Deactivate
// accepts.
void FleaPetModifier::Activate() {
  if (!Game::IsHome()) return;
  const Ref<PetSkeleton> skeleton = skeleton_;
  flea_jump_go_ = ObjectTemplates::New(flea_jump_vfx);
  flea_jump_go_->SetParent(skeleton->GetMidPart2_M(), Keep::Local);
  flea_go_ = ObjectTemplates::New(flea_vfx);
  flea_go_->SetParent(skeleton->GetMidPart1_M(), Keep::Local);
}

void FleaPetModifier::Deactivate() {
  // Goes through the addresses of the members, so that the members themselves are cleared and a
  // second call finds nothing to destroy.
  for (Ref<SceneObject>* effect : {&flea_jump_go_, &flea_go_}) {
    if (*effect) (*effect)->Destroy();
    *effect = nullptr;
  }
}

void PetModifierApplier::Describe(Description<PetModifierApplier>& d) {
  d.Field("pet_skeleton", &PetModifierApplier::pet_skeleton_).Required();
}

void PetModifierApplier::OnStart() {
  modifiers_.clear();
  // With no engine or no manager the applier stays idle, and subscribed_ stays false so that
  // OnDestroy leaves G::engine alone.
  const Ref<IContestManager> contests = G::engine ? G::engine->contest_manager : nullptr;
  if (!contests) return;
  for (const Ref<IContest>& contest : contests->GetActiveContests()) CreateModifierForContest(contest);
  contests->on_status_change.Subscribe(this, &PetModifierApplier::OnStatusChange);
  subscribed_ = true;
}

void PetModifierApplier::OnDestroy() {
  // The list is emptied before the first Deactivate runs, so modifiers() no longer offers a
  // modifier that is being taken down.
  for (const Ref<IPetModifier>& modifier : std::exchange(modifiers_, {})) modifier->Deactivate();
  if (subscribed_) G::engine->contest_manager->on_status_change.Unsubscribe(this, &PetModifierApplier::OnStatusChange);
}

void PetModifierApplier::OnStatusChange(const Ref<IContest>& contest) {
  if (contest->status() == EnumContestStatus::ACTIVE) return CreateModifierForContest(contest);
  // Any status but ACTIVE ends here, even for a contest that has no modifier; the null check in
  // the removal covers that.
  RemoveModifierForContest(contest);
}

void PetModifierApplier::CreateModifierForContest(const Ref<IContest>& contest) {
  const Ref<IPetModifier> modifier = contest->CreatePetModifier();
  modifier->SetPet(pet_skeleton_);
  modifier->Activate();
  modifiers_.push_back(modifier);
}

void PetModifierApplier::RemoveModifierForContest(const Ref<IContest>& contest) {
  const Ref<IPetModifier> modifier = FindModifierForContest(contest);
  if (!modifier) return;
  modifier->Deactivate();
  std::erase(modifiers_, modifier);
}

Ref<IPetModifier> PetModifierApplier::FindModifierForContest(const Ref<IContest>& contest) const {
  const auto found =
      std::ranges::find_if(modifiers_, [&](const auto& modifier) { return modifier->IsForContest(contest); });
  return found != modifiers_.end() ? *found : nullptr;
}

}  // namespace mochi
