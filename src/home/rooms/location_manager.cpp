/*
 * Keeps one Location for each room asked for, so repeated lookups give the same object until
 * Reset() empties the map. The current room is not held here but looked up from the player's
 * location_id on every call. Change() writes that id before it fires ChangeLocation, so a
 * subscriber that calls GetCurrent() already gets the new room.
 */
#include "home/rooms/location_manager.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "home/covers/covered_decor_collection.h"
#include "home/rooms/location.h"

namespace mochi {

void LocationManager::Change(uint32_t proto_id) {
  Log::Debugf("change location={0}({1})", Engine::conf().StrID(proto_id), proto_id);
  G::engine->player->location_id = proto_id;
  if (!ChangeLocation.empty()) ChangeLocation.Fire(GetLocation(proto_id));
  GameState::MarkNeedSave();
}

Ref<Location> LocationManager::GetCurrent() { return GetLocation(G::engine->player->location_id); }

Ref<Location> LocationManager::GetLocation(uint32_t location_id) {
  if (location_id == 0) return nullptr;
  if (!locations_.contains(location_id)) {
    const Ref<RoomLevel> room = G::game->GetRoom(location_id);
    // Checked before the map is touched, so a failed lookup leaves no entry behind.
    Error::Verify(room.is_set(), "The player has no room #{0}", location_id);
    locations_.emplace(location_id, New<Location>(G::engine->covered_decors, room));
  }
  return locations_.at(location_id);
}

ConfRef<ProtoHome> LocationManager::GetCurrentHome() {
  // Needs a chosen room, as the result of GetCurrent() is used without a test.
  return Engine::conf().Get<ProtoHome>(GetCurrent()->proto()->home);
}

Ref<Location> LocationManager::GetCurrentOrLog() {
  Ref<Location> current = GetCurrent();
  if (!current) Log::Errorf("There is no current location (searched by #{0})", G::engine->player->location_id);
  return current;
}

void LocationManager::ResetCurrentLocationState() {
  if (const Ref<Location> current = GetCurrentOrLog()) {
    current->ResetState();
    G::game->ReloadCurrentRoom();
  }
}

void LocationManager::UncoverAllCoveredDecor() {
  if (const Ref<Location> current = GetCurrentOrLog()) {
    current->UncoverAllDecor();
    // Location::UncoverAllDecor() only passes the call on, so the save is marked here.
    GameState::MarkNeedSave();
  }
}

void LocationManager::Reset() {
  ChangeLocation.Clear();
  locations_.clear();
}

}  // namespace mochi
