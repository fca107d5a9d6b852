/*
 * Joins a room's saved progress to its template. Looks and the visited flag go to the RoomLevel
 * and mark the game for saving, while positions and covered decor are read from the template, so
 * they can be asked for a room that is not on screen. The room on screen is reached through
 * LocationView::Current(), which may be null, so a change is stored first and shown only if there
 * is a view.
 */
#include "home/rooms/location.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "core/scene/hierarchy.h"
#include "home/covers/covered_decor.h"
#include "home/covers/location_covered_decors.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/placement_layer.h"
#include "home/decor/stuff_collection.h"
#include "home/decor/stuff_controller.h"
#include "home/decor/stuff_view.h"
#include "home/rooms/room_level.h"
#include "home/screen/location_view.h"
#include "pet/walking/box.h"
#include "ui/object_templates.h"

namespace mochi {

// Members are initialised in the order the header declares them, so room is set before the other
// two read room->proto. By then room_level has been moved from and must not be used.
Location::Location(Ref<ICoveredDecorCollection> cover_states, Ref<RoomLevel> room_level)
    : room(std::move(room_level)),
      covered_decors(New<LocationCoveredDecors>(std::move(cover_states), room->proto)),
      template_(ObjectTemplates::Load(room->proto->template_)) {}

const ConfRef<ProtoRoom>& Location::proto() const { return room->proto; }

void Location::SetWallLook(std::string_view wall_look, bool with_fx) {
  room->SetWallLook(wall_look);
  // The room stores "default" as empty text, but the view gets the name as passed, because it
  // looks that name up in the prototype's list of looks.
  if (const auto view = LocationView::Current()) view->ApplyWallLook(wall_look, with_fx);
  GameState::MarkNeedSave();
}

void Location::SetFloorLook(std::string_view floor_look, bool with_fx) {
  room->SetFloorLock(floor_look);
  if (const auto view = LocationView::Current()) view->ApplyFloorLook(floor_look, with_fx);
  GameState::MarkNeedSave();
}

bool Location::IsFirstEnterAfterOpen() const { return !room->visited; }

void Location::MarkAsVisited() {
  // The old value decides: only the first visit marks a save, and later calls change nothing.
  if (!std::exchange(room->visited, true)) GameState::MarkNeedSave();
}

Vec3 Location::GetPetSpawnpoint() const { return GetChild(template_->root(), "spawnpoint")->position(); }

Ref<SceneObject> Location::GetNpcLayer() const {
  const Ref<SceneObject> layer = FindChild(template_->root(), "npc_layer");
  // A template without an npc_layer puts its characters under the pet's spawnpoint.
  return layer ? layer : GetChild(template_->root(), "spawnpoint");
}

Ref<Box> Location::GetWalkingArea() const { return GetChild<Box>(template_->root(), "walking_area"); }

// In a room of several stretches of wall, the one in view; without a surface of the room's own, as for shelf decor,
// one of the furniture shown in the room.
Vec3 Location::GetDecorSpawnpoint(uint32_t proto_id) const {
  const auto kind = Engine::conf().Get<ProtoDecor>(proto_id)->layer;
  std::vector<Ref<PlacementLayer>> layers = template_->root()->GetComponentsInChildren<PlacementLayer>();
  std::erase_if(layers, [&](const Ref<PlacementLayer>& layer) { return !layer->InReach(kind); });
  // AllTaking() is told the kind but no room, so it is asked only while this very room is on
  // screen.
  if (const auto shown = LocationView::Current(); layers.empty() && shown && shown->proto_id() == proto()->id)
    layers = PlacementLayer::AllTaking(kind);
  if (const Ref<PlacementLayer> layer = PlacementLayer::NearestToView(layers))
    return layer->GetPositionForInitialPlacement();
  // With no surface to offer, the decor starts where the pet does.
  return GetPetSpawnpoint();
}

uint32_t Location::DecorUnderCover(std::string_view cover_name) const {
  const Ref<SceneObject> cover = FindChildRecursive(template_->root(), cover_name);
  const Ref<CoveredDecor> covered = cover ? cover->GetComponent<CoveredDecor>() : nullptr;
  // The id goes through two prototypes: the cover names a ProtoCoveredDecor, and that names the
  // decor. An object of the right name without a CoveredDecor component also gives 0.
  return covered ? Engine::conf().Get<ProtoCoveredDecor>(covered->covered_stuff_proto_id)->decor : 0;
}

void Location::ResetState() {
  covered_decors->ResetState();
  // IsFirstEnterAfterOpen() is true again after this.
  room->visited = false;
  if (const auto shown = LocationView::Current(); shown && shown->proto_id() == proto()->id) {
    for (const Ref<StuffView>& view : shown->stuff()->GetAllStuffInCurrentLocation()) {
      // The check passes over a view that is already gone when the loop gets to it.
      if (IsAlive(view)) view->controller->Dispose();
    }
  }
  // And the decor that the room does not show.
  G::engine->stuff->DeleteInLocation(proto()->id);
  GameState::MarkNeedSave();
}

void Location::UncoverAllDecor() { covered_decors->UncoverAll(); }

const ConfDecorLook* ConfLookExtensions::FindByName(const std::vector<ConfDecorLook>& looks, std::string_view name) {
  const auto found = std::ranges::find(looks, name, &ConfDecorLook::name);
  // The pointer leads into the caller's vector, so it holds only while that vector lives and is
  // not changed. Of two looks with one name, the first is found.
  return found == looks.end() ? nullptr : &*found;
}

}  // namespace mochi
