// For a component of the pet that wants to know when the pet is put into a room.
#pragma once

#include "core/prelude.h"

namespace mochi {

class LocationView;

class ILocationDependency {
 public:
  virtual void OnEnterLocation(const Ref<LocationView>& location_view) = 0;

 protected:
  ~ILocationDependency() = default;
};

}  // namespace mochi
