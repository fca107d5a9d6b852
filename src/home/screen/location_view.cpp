/*
 * Builds the shown room from its template and passes on its floor clicks and cut-scenes.
 * SetLocation() clears the former room, adds the template, then the floor's collider, the decor
 * container and the script agent, and applies the stored looks last. What a floor click means is
 * left to the current control mode.
 */
#include "home/screen/location_view.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/homes.h"
#include "core/scene/hierarchy.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "home/action_points/location_pet_action_points.h"
#include "home/decor/location_stuff_container.h"
#include "home/rooms/location.h"
#include "home/rooms/room_level.h"
#include "home/screen/location_cut_scene_runner.h"
#include "script/runtime/agents/ai.h"
#include "ui/object_templates.h"
#include "ui/ui.h"
#include "ui/widgets/pointer_helpers.h"

namespace mochi {
namespace {

struct Surface {
  std::string_view renderer_path;
  std::string_view change_fx_path;
  // A pointer to member picks the list of looks from the prototype, so ApplyLook() serves wall and
  // floor alike.
  std::vector<ConfDecorLook> ProtoRoom::* looks;
};

constexpr Surface kWall{"fbStandardRoom/Wall", "fx/wall_floor_change/wall_change", &ProtoRoom::wall_looks};
constexpr Surface kFloor{"fbStandardRoom/Floor", "fx/wall_floor_change/floor_change", &ProtoRoom::floor_looks};

void ApplyLook(const Ref<SceneObject>& room, const ProtoRoom& proto, const Surface& surface, std::string_view name,
               bool with_fx) {
  const ConfDecorLook* look = ConfLookExtensions::FindByName(proto.*surface.looks, name);
  // An unknown name leaves the surface as it is and plays no effect.
  if (!look) return;
  if (with_fx) ObjectTemplates::New(surface.change_fx_path);
  // If the material does not load, the present one stays.
  if (auto material = ObjectTemplates::Load<Material>(look->material_path)) {
    GetChild<MeshRenderer>(room, surface.renderer_path)->set_material(std::move(material));
  }
}

}  // namespace

Ref<LocationView> LocationView::Current() { return G::engine ? G::engine->ui->location.get() : nullptr; }

LocationView::LocationView()
    : pet_action_points(New<LocationPetActionPoints>()), cutscenes_(New<LocationCutSceneRunner>()) {}

uint32_t LocationView::proto_id() const { return location_->proto()->id; }

void LocationView::SetLocation(const Ref<Location>& new_location) {
  // The same room is not built twice. location_ is tested first because proto_id() reads through
  // it.
  if (location_ && proto_id() == new_location->proto()->id) return;
  location_ = new_location;
  // Done before the room object goes, since the agent that runs the scenes sits on it. A script
  // that ends during the teardown then calls nobody back.
  cutscenes_->Clear();
  DestroySafe(location_go_);
  DestroySafe(npc_container_);

  location_go_ = AddChildTemplate(location_->proto()->template_);
  SetUpFloor();
  stuff_ = location_go_->AddComponent<LocationStuffContainer>();
  stuff_->SetLocation(location_);
  npc_container_ = Create("npc-container");
  cutscenes_->Init(location_go_->GetOrAddComponent<Ai>());

  const RoomLevel& room = *location_->room;
  // Empty text is the default look, for which the template's own material is kept.
  if (!room.floor_look.empty()) ApplyFloorLook(room.floor_look, /*with_fx=*/false);
  if (!room.wall_look.empty()) ApplyWallLook(room.wall_look, /*with_fx=*/false);
}

void LocationView::SetUpFloor() {
  floor_ = mochi::GetChildRecursive(location_go_, "Floor");
  const auto box = floor_->AddComponent<BoxCollider>();
  if (const auto renderer = floor_->GetComponent<MeshRenderer>()) {
    // The renderer's bounds are in world space, but a box collider is measured in its object's
    // own. On a floor scaled by 2, a world width of 10 becomes 5, which the scale brings back to
    // 10.
    const Bounds local = renderer->bounds().Transformed(floor_->world_to_local());
    box->center = local.center;
    box->size = local.size();
  }
  // Added after the collider, which gives pointer hits something to meet.
  floor_->AddComponent<ClickReceiver>()->on_click.Subscribe(this, &LocationView::OnFloorClick);
}

void LocationView::OnFloorClick(const PointerEvent& event) {
  // Letting go after a drag is not a click, so dragging across the floor does not call the pet.
  if (!PointerEventExtensions::HasDragged(event))
    G::game->control_mode()->OnClickFloor(event.hit.point, /*mandatory=*/false);
}

// The right button makes no pointer events. It sends the pet there whether it wants to go or not.
void LocationView::OnStep() {
  if (!floor_ || !Input::WentUp(MouseButton::Right)) return;
  const PointerHit hit = Pointer::HitAt(Input::pointer_position());
  // The floor itself must be what was hit, so a right click on something in front of it does
  // nothing.
  if (hit.object == floor_) G::game->control_mode()->OnClickFloor(hit.point, /*mandatory=*/true);
}

void LocationView::ApplyWallLook(std::string_view wall_look, bool with_fx) {
  ApplyLook(location_go_, *location_->proto(), kWall, wall_look, with_fx);
}

void LocationView::ApplyFloorLook(std::string_view floor_look, bool with_fx) {
  ApplyLook(location_go_, *location_->proto(), kFloor, floor_look, with_fx);
}

void LocationView::StartCutScene(LocationCutScene scene) { cutscenes_->Add(std::move(scene)); }

}  // namespace mochi
