// The enabled action points of the shown room and its decor, in the order they came.
#pragma once

#include <unordered_set>

#include "home/action_points/pet_action_point.h"

namespace mochi {

// Every answer is unset when no point fits.
class LocationPetActionPoints : public Object {
 public:
  using Type = PetActionPoint::Type;

  void AddPlacement(const Ref<PetActionPoint>& placement);
  void RemovePlacement(const Ref<PetActionPoint>& placement);

  // One draw only: it gives nothing when decor stands where the drawn point leads.
  Ref<PetActionPoint> GetRandomFloorPlacementForJump(const ConfTagsFilter& filter);
  Ref<PetActionPoint> GetRandomFloorPlacementForAnimation(const ConfTagsFilter& filter);

  Ref<PetActionPoint> GetActionPointFor(const Ref<Stuff>& stuff, Type type) const;
  // Nor a floor point that other decor stands on, or in front of, as seen from where the pet walks.
  Ref<PetActionPoint> GetEmptyActionPointFor(const Ref<Stuff>& stuff, Type type) const;
  Ref<PetActionPoint> GetNewStuffCelebrationPoint(const Ref<Stuff>& stuff) const;

  // Makes the next draw give the point that leads to this one.
  void SetupDebugPlacement(const Ref<PetActionPoint>& cat_pl);

 private:
  Ref<PetActionPoint> GetRandomPlacementFrom(Type type, const ConfTagsFilter& filter);
  Ref<PetActionPoint> FindFirst(Type type, const auto& matches) const;

  std::vector<Link<PetActionPoint>> points_;
  std::unordered_set<const PetActionPoint*> registered_;  // Those of points_, so that adding one is no search.
  Link<PetActionPoint> debug_placement_;
};

}  // namespace mochi
