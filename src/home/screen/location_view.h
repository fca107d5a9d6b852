// One room as it is shown: a copy of its template with its looks, decor, action points and script agent.
#pragma once

#include "ui/view.h"

namespace engine {
struct PointerEvent;
}

namespace mochi {

class Location;
class LocationCutSceneRunner;
class LocationPetActionPoints;
class LocationStuffContainer;
class LocationView;
struct LocationCutScene;

// On the pet's view: hears of each room that the pet enters.
class ILocationDependency {
 public:
  virtual ~ILocationDependency() = default;
  virtual void OnEnterLocation(const Ref<LocationView>& location_view) = 0;
};

class LocationView : public View {
 public:
  // Unset away from home.
  static Ref<LocationView> Current();

  LocationView();

  // Does nothing for the room that it shows already.
  void SetLocation(const Ref<Location>& new_location);
  const Ref<Location>& location() const { return location_; }
  uint32_t proto_id() const;
  Ref<LocationStuffContainer> stuff() const { return stuff_; }
  Ref<SceneObject> npc_container() const { return npc_container_; }

  // A look that the room lacks changes nothing.
  void ApplyWallLook(std::string_view wall_look, bool with_fx);
  void ApplyFloorLook(std::string_view floor_look, bool with_fx);

  void StartCutScene(LocationCutScene scene);

  const Ref<LocationPetActionPoints> pet_action_points;

 private:
  void OnStep() override;
  void SetUpFloor();
  void OnFloorClick(const PointerEvent& event);

  const Ref<LocationCutSceneRunner> cutscenes_;
  Ref<Location> location_;
  Link<SceneObject> location_go_;
  Link<SceneObject> floor_;
  Link<SceneObject> npc_container_;
  Link<LocationStuffContainer> stuff_;
};

}  // namespace mochi
