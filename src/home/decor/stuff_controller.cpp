/*
 * Ties a decor's view to its record. Create attaches the controller once the raw view is built;
 * after that, Persist copies the view's placement into the record, SetLook stores a look and shows
 * it, and Dispose ends both. Persist and OnStart share ParentToPlacementLayer, which reads
 * rotation and scale back from the record.
 */
#include "home/decor/stuff_controller.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "config/decor.h"
#include "core/scene/hierarchy.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "home/decor/placement_layer.h"
#include "home/decor/stuff_collection.h"
#include "home/decor/stuff_collision_helper.h"
#include "home/decor/stuff_view.h"
#include "home/rooms/location.h"
#include "ui/object_templates.h"
#include "ui/widgets/pointer_helpers.h"

namespace mochi {

Ref<StuffController> StuffController::Create(const Ref<StuffView>& view) {
  const auto controller = view->scene_object->GetOrAddComponent<StuffController>();
  controller->view_ = view;
  SetLayerRecursively(view->scene_object, Layers::Index(kDecorLayer));
  if (!view->stuff->look.empty()) controller->ApplyLook(view->stuff->look);
  return controller;
}

Ref<Stuff> StuffController::stuff() const { return view_->stuff; }

// A decor that is being uncovered starts inside that animation, and must stay there.
void StuffController::OnStart() {
  if (!was_parented_) ParentToPlacementLayer();
}

void StuffController::OnPointerClick(const PointerEvent& event) {
  if (!PointerEventExtensions::HasDragged(event)) G::game->control_mode()->OnClickFurniture(view_);
}

void StuffController::Persist() {
  // Ends a drop first; otherwise a height in mid-air would be stored as the decor's place.
  view_->Land();
  // Has to precede ParentToPlacementLayer, which resets the view from the record and would undo a
  // turn not yet stored.
  stuff()->SetState(owner().position(), view_->rotation_y(), view_->applied_scale(), /*is_accepted=*/true);
  ParentToPlacementLayer();
  GameState::MarkNeedSave();
}

void StuffController::Dispose() {
  G::engine->stuff->Delete(stuff());
  owner().SetActive(false);
}

void StuffController::SetLook(std::string_view look) {
  stuff()->SetLook(look);
  ApplyLook(look);
  GameState::MarkNeedSave();
}

void StuffController::ApplyLook(std::string_view look) {
  const ConfDecorLook* found = ConfLookExtensions::FindByName(view_->proto()->looks, look);
  const auto renderer = GetComponentInChildren<MeshRenderer>();
  if (!found || !renderer) return;
  if (auto material = ObjectTemplates::Load<Material>(found->material_path)) renderer->set_material(material);
}

void StuffController::ParentToPlacementLayer() {
  // Set even when no surface is found, so a Persist before OnStart makes OnStart leave the parent
  // alone.
  was_parented_ = true;
  if (const auto layer = PlacementLayer::GetClosestTo(object(), view_->proto()->layer))
    owner().SetParent(layer->object());
  // The turn and scale are local, so they are set again under the new parent.
  view_->RestoreRotationAndScaleFromDataState();
}

}  // namespace mochi
