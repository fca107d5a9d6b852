/*
 * Puts a collider and a marker on a landing or helper point, and turns a press there into a choice
 * of where the pet goes next. The press sets up the room's next draw, overrides the pet's state
 * and, if the point has trigger sets, pauses the game behind a column of buttons until one is
 * picked.
 */
#include "home/action_points/debug_cat_placement.h"

#include "core/scene/hierarchy.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "home/action_points/location_pet_action_points.h"
#include "home/screen/current_pet.h"
#include "home/screen/location_view.h"
#include "script/runtime/agents/ai.h"
#include "ui/object_templates.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_COMPONENT(DebugCatPlacement);

void DebugCatPlacement::OnEnable() {
  using enum PetActionPoint::Type;
  cat_pl_ = GetComponent<PetActionPoint>();
  // For other types the collider stays unset, which is also how the press handler knows to do
  // nothing.
  if (cat_pl_->type != FURNITURE_AFTER_JUMP && cat_pl_->type != HELPER) return;
  collider_ = owner().AddComponent<BoxCollider>();
  collider_->size = Vec3(0.5f);
  render_ = ObjectTemplates::New("debug/placement_marker", object());
}

void DebugCatPlacement::OnDisable() {
  if (collider_) collider_->DestroyComponent();
  DestroySafe(render_);
}

void DebugCatPlacement::OnPointerDown(const PointerEvent& event) {
  // A press during a pause is ignored, so a second canvas cannot open over the first.
  if (!collider_ || Time::scale() <= 0) return;
  LocationView::Current()->pet_action_points->SetupDebugPlacement(cat_pl_);
  if (const Ref<SceneObject> pet = CurrentPetObject()) pet->GetComponent<Ai>()->set_state(EnumScriptState::OVERRIDE);
  if (cat_pl_->animTriggers.empty()) return;  // With no button to press, the pause would never end.

  Time::set_scale(0);
  canvas_anim_ = ObjectTemplates::New("debug/placement_canvas", "Canvas");
  for (int i = 0; i < std::ssize(cat_pl_->animTriggers); ++i) {
    const Ref<SceneObject> button = ObjectTemplates::New("debug/placement_button", Ref(canvas_anim_));
    // The buttons are 55 apart, going down: -25, -80, -135.
    RectTransform::Of(*button).set_anchored_position({75, -55 * i - 25});
    UI::SetText(button, "tf", cat_pl_->animTriggers[i]);
    UIExtensions::SetButtonListener(button, {this, [this, i] { Choose(i); }});
  }
}

void DebugCatPlacement::Choose(int index) {
  choose_anim = index;
  canvas_anim_->Destroy();
  Time::set_scale(1);
}

}  // namespace mochi
