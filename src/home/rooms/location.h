// One room at run time: its progress, its covers, and what its template says about where things stand.
#pragma once

#include <vector>

#include "config/conf_ref.h"
#include "core/prelude.h"

namespace mochi {

class Box;
class ICoveredDecorCollection;
class LocationCoveredDecors;
class RoomLevel;
struct ConfDecorLook;
struct ProtoRoom;

class Location : public Object {
 public:
  Location(Ref<ICoveredDecorCollection> cover_states, Ref<RoomLevel> room_level);

  const ConfRef<ProtoRoom>& proto() const;

  // These also change the room that is shown.
  void SetWallLook(std::string_view wall_look, bool with_fx);
  void SetFloorLook(std::string_view floor_look, bool with_fx);

  bool IsFirstEnterAfterOpen() const;
  void MarkAsVisited();

  // These read the template, which stands at the origin as the shown room does.
  Vec3 GetPetSpawnpoint() const;
  Ref<SceneObject> GetNpcLayer() const;
  Ref<Box> GetWalkingArea() const;
  Vec3 GetDecorSpawnpoint(uint32_t proto_id) const;
  // The decor prototype that the room's cover of that name hides; 0 when the room has no such cover.
  uint32_t DecorUnderCover(std::string_view cover_name) const;

  // Removes all its decor. The covers are back at the next visit.
  void ResetState();
  void UncoverAllDecor();

  const Ref<RoomLevel> room;
  const Ref<LocationCoveredDecors> covered_decors;

 private:
  const Ref<Template> template_;
};

namespace ConfLookExtensions {

// Null when there is none.
const ConfDecorLook* FindByName(const std::vector<ConfDecorLook>& looks, std::string_view name);

}  // namespace ConfLookExtensions
}  // namespace mochi
