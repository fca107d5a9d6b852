/*
 * Drives a pet's rig through the parts that PetViewConfiguration links. OnCreate builds the
 * helpers around those parts, OnStep moves the look target and then updates the IK, and
 * OnFixedStep eases the tail layer and updates the walker's animator proxy. Hits mode, walker
 * flags, shadow and tail weight can be changed for a while, as each change hands back what is
 * needed to undo it. PetView adds the config, the sex, the placing in a room and the answer to a
 * click.
 */
#include "pet/view/pet_view.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/pets.h"
#include "core/scene/components.h"
#include "engine/animation/animator.h"
#include "engine/ik/full_body_ik.h"
#include "engine/ik/look_at_ik.h"
#include "engine/physics/triggers.h"
#include "engine/render/camera.h"
#include "home/decor/stuff_view.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "pet/look/breed_handle.h"
#include "pet/rig/face/emotion.h"
#include "pet/rig/gaze/pet_ik.h"
#include "pet/rig/head.h"
#include "pet/view/inner_views.h"
#include "pet/view/pet_look_controller.h"
#include "pet/view/pet_toy_controller.h"
#include "pet/wishes/pet_desires.h"
#include "pet/wishes/stuff_owner.h"
#include "script/runtime/agents/scripted_ai.h"
#include "ui/object_templates.h"
#include "ui/widgets/pointer_helpers.h"

namespace mochi {

REGISTER_COMPONENT(PetViewConfiguration);
REGISTER_COMPONENT(PetView);

void PetViewConfiguration::Describe(Description<PetViewConfiguration>& d) {
  using Self = PetViewConfiguration;
  d.Field("head", &Self::head);
  d.Field("walker", &Self::walker).Required();
  d.Field("emotion", &Self::emotion).Required();
  d.Field("hits", &Self::hits).Required();
  d.Field("animator", &Self::animator).Required();
  d.Field("shadow", &Self::shadow);
  d.Field("full_body_ik", &Self::full_body_ik).Required();
  d.Field("look_at_ik", &Self::look_at_ik).Required();
  d.Field("toy_controller", &Self::toy_controller).Required();
}

void PetViewBase::OnCreate() {
  // Comes first, because walker(), animator(), head() and emotion() all read components_.
  components_ = EnsureComponent<PetViewConfiguration>(object());
  tail_layer_index_ = animator()->GetLayerIndex("Tail");
  AddComponent<PetDesires>();
  AddComponent<StuffOwner>();
  walker_animator_proxy_.emplace(walker(), animator());
  // Must exist before look_ is made: the look controller's constructor calls SetMouseLookMode on
  // this view, which passes the mode on to ik_.
  ik_ = New<PetIk>(components_->full_body_ik, components_->look_at_ik);
  look_ = New<PetLookController>(this);
  hits_mode_.emplace(head()->iHitsMode, Callback<uint32_t>(this, &PetViewBase::OnHitsModeChanged));
}

void PetViewBase::OnStep() {
  look_->Update(Time::delta());
  ik_->Update(Time::delta());
}

void PetViewBase::OnFixedStep() {
  // Each fixed step closes 5% of the gap, so about half of it is gone after 14 steps.
  tail_layer_weight_ = Lerp(tail_layer_weight_, tail_layer_weight_target_, 0.05f);
  animator()->SetLayerWeight(tail_layer_index_, tail_layer_weight_);
  walker_animator_proxy_->Update();
}

void PetViewBase::OnHitsModeChanged(uint32_t mode) {
  // Inactive bodies are included because the hits object may still be switched off here, as
  // SetActive comes last. In mode 0 the bodies are kinematic; in the others physics moves them,
  // but without gravity.
  for (const Ref<RigidBody>& body : object()->GetComponentsInChildren<RigidBody>(Inactive::Include)) {
    body->use_gravity = false;
    body->is_kinematic = mode == 0;
  }
  head()->iHitsMode = mode;
  components_->hits->SetActive(mode != 0);
}

void PetViewBase::OnPointerClick(const PointerEvent& event) {
  // A press that turned into a drag, such as a stroke, does not count as a click.
  if (!PointerEventExtensions::HasDragged(event)) OnClick();
}

void PetViewBase::SetBreed(std::string_view breed) { owner().GetOrAddComponent<BreedHandle>()->Load(breed); }
void PetViewBase::RecacheTextures() { owner().GetOrAddComponent<BreedHandle>()->CacheRenderTextures(); }

void PetViewBase::SetViewQuality(EnumPetViewQuality value) {
  if (!head()) return Log::Error("Can't set quality because head is not initialized yet");
  head()->SetViewQuality(value);
}

void PetViewBase::CreateThoughtBubble(std::string bubble_name, const Ref<Thoughts>& thoughts) {
  // Taken off the pet first, so that the old bubble is no longer among its children when the new
  // one is added.
  if (thoughts_view_) thoughts_view_->owner().SetParent(nullptr);
  DestroyThoughtBubble();
  thoughts_view_ = PetThoughtsView::Create(object(), object(), std::move(bubble_name), thoughts);
}

void PetViewBase::DestroyThoughtBubble() {
  if (thoughts_view_) thoughts_view_->owner().Destroy();
  thoughts_view_ = nullptr;
}

bool PetViewBase::SetShadowVisibility(bool visible) {
  const Ref<SceneObject> shadow = components_->shadow;
  // A missing shadow gives the same false as a hidden one, so the result alone does not tell them
  // apart.
  if (!shadow) {
    Log::Errorf("Unable set shadow visibility because shadow not found. Path is {0}", owner().path());
    return false;
  }
  const bool was_visible = shadow->active_self();
  shadow->SetActive(visible);
  return was_visible;
}

float PetViewBase::SetTailLayerWeight(float weight) {
  // Returns the old target and not the weight reached so far, so undoing in the middle of a blend
  // still restores the full value. With a target of 1, a call with 0 stores 0.01 and returns 1.
  return std::exchange(tail_layer_weight_target_, Clamp(weight, 0.01f, 1));
}

EnumMouseLookMode PetViewBase::GetMouseLookMode() const { return emotion()->IK_Level; }

void PetViewBase::SetMouseLookMode(EnumMouseLookMode mode) {
  // GetMouseLookMode reads the mode back from the emotion, so both places have to be set together.
  emotion()->IK_Level = mode;
  ik_->SetMouseLookMode(mode);
}

void PetViewBase::SetWalkerStatus(bool walk, bool rotate) {
  walker()->walk_enabled = walk;
  walker()->rotation_enabled = rotate;
}

PetViewBase::WalkerState PetViewBase::PushWalkerStatus(bool walk, bool rotate) {
  Walker& legs = *walker();
  // Braces evaluate from left to right, so the old number is read before the increment: from 4
  // this gives 4 and 5. The flags must be saved before SetWalkerStatus overwrites them.
  const WalkerState before{legs.state_num, ++legs.state_num, legs.walk_enabled, legs.rotation_enabled};
  SetWalkerStatus(walk, rotate);
  return before;
}

void PetViewBase::PopWalkerState(const WalkerState& walker_state) {
  // After pushes numbered 1 and 2, popping the first does nothing because the state is 2. Popping
  // the second restores 1, and then the first can be popped too.
  if (walker()->state_num != walker_state.new_state_num) return;
  walker()->state_num = walker_state.old_state_num;
  SetWalkerStatus(walker_state.walk_enabled, walker_state.rotation_enabled);
}

// Replaces any earlier subject and gives the new one a full seven seconds.
void PetViewBase::LookAtFurniture(const Ref<StuffView>& stuff_view) { look_->SetLookTo(stuff_view->transform(), 7); }

void PetViewBase::Chew() { animator()->SetTrigger("Chew"); }

bool PetViewBase::IsVisible() const {
  const Ref<Camera> camera = Camera::main();
  // With no main camera the pet counts as not visible.
  return camera && head()->IsVisibleFrom(*camera);
}

Vec3 PetViewBase::GetToyPositionOffset() const {
  // The factor removes the height: a pet at (3, 1, 5) and a spot at (2, 4, 1) give (1, 0, 4).
  return (position() - components_->toy_controller->spot_position()) * Vec3(1, 0, 1);
}

void PetViewBase::AttachToToySpot(const Ref<StuffView>& toy) { components_->toy_controller->SetupToy(toy); }
void PetViewBase::DetachToyFromToySpot(const Ref<StuffView>& toy) { components_->toy_controller->ReleaseToy(toy); }

Ref<PetView> PetView::CreateView(const ConfRef<ProtoPet>& proto) {
  const Ref<PetView> view = ObjectTemplates::New<PetView>(proto->template_);
  view->proto_ = proto;
  // The sex and the room are not set here; they wait for SetPetSex and InLocation.
  view->SetBreed(proto->breed);
  view->owner().set_name("pet_view" + proto->strid);
  return view;
}

Ref<ScriptedAi> PetView::Ai() { return owner().GetOrAddComponent<ScriptedAi>(); }

void PetView::SetPetSex(EnumSex sex) {
  pet_sex_ = sex;
  EnsureComponent<PetSexView>(object())->SetSexView(sex);
}

void PetView::InLocation(const Ref<LocationView>& location_view, const Ref<SceneObject>& parent) {
  // The parent is set before the position, and the components hear of the room last, when the pet
  // already stands at its spawn point. Only components on the pet's own object are asked.
  owner().SetParent(parent);
  set_position(G::engine->location_manager->GetCurrent()->GetPetSpawnpoint());
  for (const Ref<ILocationDependency>& part : owner().GetComponents<ILocationDependency>()) {
    part->OnEnterLocation(location_view);
  }
}

void PetView::OnClick() {
  // A click that comes while there is no game is dropped.
  if (G::game) G::game->control_mode()->OnClickPet(object());
}

}  // namespace mochi
