// Makes each room's Location when it is first asked for, and knows which one the player is in.
#pragma once

#include <map>

#include "config/conf_ref.h"
#include "core/prelude.h"

namespace mochi {

class Location;
struct ProtoHome;

class ILocationManager : public Object {
 public:
  // Unset until the player has chosen a room.
  virtual Ref<Location> GetCurrent() = 0;
};

class LocationManager : public ILocationManager {
 public:
  void Change(uint32_t proto_id);
  Ref<Location> GetCurrent() override;
  // Unset for 0. Throws when the player has no such room.
  Ref<Location> GetLocation(uint32_t location_id);
  ConfRef<ProtoHome> GetCurrentHome();

  // For the debug panel.
  void ResetCurrentLocationState();
  void UncoverAllCoveredDecor();

  // Forgets every location and subscriber, before another game is loaded.
  void Reset();

  Event<const Ref<Location>&> ChangeLocation;

 private:
  Ref<Location> GetCurrentOrLog();

  std::map<uint32_t, Ref<Location>> locations_;
};

}  // namespace mochi
