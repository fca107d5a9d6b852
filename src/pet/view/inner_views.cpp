/*
 * Shows a pet's thought as a bubble and as an effect near its belly, a rise in satiety as a
 * spawned effect, and its sex as an eyelash texture. Both thought views subscribe to OnNewThought
 * in OnStart and then apply the current thought by hand, so they must have their Thoughts before
 * they start. The bubble is placed anew in each step, while the mood effect is replaced with each
 * thought and eased after the pet in fixed steps.
 */
#include "pet/view/inner_views.h"

#include "app/g.h"
#include "app/game.h"
#include "core/scene/hierarchy.h"
#include "core/scene/poses.h"
#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "pet/model/satiety.h"
#include "pet/model/thoughts.h"
#include "ui/object_templates.h"

namespace mochi {

REGISTER_COMPONENT(PetThoughtsView);
REGISTER_COMPONENT(PetMoodView);
REGISTER_COMPONENT(PetSexView);

void PetThoughtsView::Describe(Description<PetThoughtsView>& d) {
  using Self = PetThoughtsView;
  d.Field("show_leftward", &Self::show_leftward);
  d.Field("d_x", &Self::d_x);
  d.Field("d_y", &Self::d_y);
  d.Field("alpha_hittest_threshold", &Self::alpha_hittest_threshold_);
  d.Field("canvas_group", &Self::canvas_group_).Required();
  d.Field("animator", &Self::animator_).Required();
  d.Field("icon_image", &Self::icon_image_).Required();
  d.Field("background", &Self::background_).Required();
  d.Field("background_btn", &Self::background_btn_).Required();
}

Ref<PetThoughtsView> PetThoughtsView::Create(const Ref<SceneObject>& owner, const Ref<SceneObject>& parent,
                                             std::string name, Ref<Thoughts> thoughts) {
  const auto view = ObjectTemplates::New<PetThoughtsView>("interface_anim/Prefabs/thought_bubble", parent);
  view->owner().set_name(std::move(name));
  // OnStart and OnStep read these two links without a test, so they have to be set before the view
  // first runs.
  view->pet_ = owner;
  view->thoughts_ = std::move(thoughts);
  return view;
}

void PetThoughtsView::OnStart() {
  icon_image_->alpha_threshold = background_->alpha_threshold = alpha_hittest_threshold_;
  background_btn_->on_click.Subscribe(this, &PetThoughtsView::OnClick);
  thoughts_->OnNewThought.Subscribe(this, &PetThoughtsView::UpdateAnimator);
  UpdateAnimator(thoughts_->current());
}

void PetThoughtsView::UpdateAnimator(const Ref<Thought>& thought) {
  const Ref<Sprite> picture = thought ? thought->GetPicture() : nullptr;
  // Without a picture the canvas also stops blocking the pointer, so a hidden bubble takes no
  // taps. The old sprite stays on the image while the animator hides it.
  is_visible_ = canvas_group_->interactable = canvas_group_->blocks_pointer = picture.is_set();
  if (!picture) return;
  icon_image_->sprite = picture;
  icon_image_->SetNativeSize();
}

void PetThoughtsView::OnStep() {
  const float side = show_leftward ? -1 : 1;
  animator_->SetBool(ANIMATOR_IS_VISIBLE_VAR, is_visible_);
  // With d_x at -1 the bubble sits at x - 1, or at x + 1 when show_leftward is set. The pet's
  // position is read even when another one overrides it, because value_or evaluates its argument
  // first.
  set_position(override_pos_.value_or(pet_->position()) + Vec3(d_x * side, d_y, 0));
  owner().set_rotation(Quat());
  owner().set_local_scale(Vec3(side, 1, 1) * scale_modifier);
}

void PetThoughtsView::OnClick() {
  if (!is_visible_) return;
  // The extra Ref keeps the thought alive through the handler, even if that replaces the current
  // one. The animator is tested afterwards because the handler may have taken the bubble down.
  G::game->control_mode()->OnClickThought(Ref(thoughts_->current()));
  if (animator_) animator_->SetBool(ANIMATOR_IS_VISIBLE_VAR, false);
}

void PetMoodView::Describe(Description<PetMoodView>& d) {
  d.Field("disp_left", &PetMoodView::disp_left_);
  d.Field("disp_up", &PetMoodView::disp_up_);
}

void PetMoodView::Setup(Link<SceneObject> pet_view, Ref<Thoughts> thoughts) {
  pet_view_ = std::move(pet_view);
  thoughts_ = std::move(thoughts);
}

void PetMoodView::OnStart() {
  thoughts_->OnNewThought.Subscribe(this, &PetMoodView::UpdateAnimator);
  anchor_ = SceneObjectExtensions::GetChildRecursive(pet_view_, "tummy_M");
  UpdateAnimator(thoughts_->current());
}

void PetMoodView::UpdateAnimator(const Ref<Thought>& thought) {
  // The link is cleared before the old effect goes, so a thought without a prefab leaves no effect
  // behind.
  DestroySafe(std::exchange(effect_, nullptr));
  const Ref<Template> source = thought ? thought->GetPrefab() : nullptr;
  if (!source) return;
  effect_ = ObjectTemplates::New(source, object());
  // Starts on the belly, so that the first steps don't show it sliding in from the view's own
  // position.
  effect_->set_position(anchor_->position());
}

void PetMoodView::OnFixedStep() {
  // Each fixed step covers a tenth of the gap, which leaves about 35% after ten steps. While the
  // pet is inactive the view stays where it is, but the effect still follows its anchor.
  if (pet_view_ && pet_view_->active_self()) {
    TransformExtensions::LerpPosition(owner(), pet_view_->position() + Vec3(-disp_left_, disp_up_, 0), 0.1f);
  }
  if (effect_) TransformExtensions::LerpPosition(*effect_, anchor_->position(), 0.1f);
  owner().set_rotation(Quat());
}

void PetSatietyView::SetModel(Ref<Satiety> satiety) {
  // Dropping the old subscription first keeps a replaced model from spawning effects here, and the
  // same model from being subscribed twice. The new model must not be null.
  if (satiety_) satiety_->OnAdd.UnsubscribeAll(this);
  satiety_ = std::move(satiety);
  satiety_->OnAdd.Subscribe(this, &PetSatietyView::ShowSatietyIncrease);
}

void PetSatietyView::ShowSatietyIncrease() { ObjectTemplates::New("food/fx/affection_level_fx", object()); }

void PetSexView::Describe(Description<PetSexView>& d) {
  d.Field("pet_head", &PetSexView::pet_head_).Required();
  d.Field("male_eyelashes", &PetSexView::male_eyelashes_);
  d.Field("female_eyelashes", &PetSexView::female_eyelashes_);
  d.Field("eyelashes_material_id", &PetSexView::eyelashes_material_id_);
}

void PetSexView::SetSexView(EnumSex sex) {
  // Any value but FEMALE, UNDEFINED included, gets the male lashes.
  const Ref<Texture>& lashes = sex == EnumSex::FEMALE ? female_eyelashes_ : male_eyelashes_;
  pet_head_->materials().at(eyelashes_material_id_)->SetTexture(Material::kMainTexture, lashes);
}

}  // namespace mochi
