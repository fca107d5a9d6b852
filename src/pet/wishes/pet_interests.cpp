#include "pet/wishes/pet_interests.h"

#include "home/action_points/location_pet_action_points.h"
#include "home/decor/stuff_view.h"
#include "home/screen/location_view.h"

namespace mochi {

Ref<Stuff> PetStuffInterest::stuff() const { return stuff_view ? stuff_view->stuff : nullptr; }

Ref<PetActionPoint> PetStuffInterest::GetRandomJumpEntry() const {
  if (!IsAlive(stuff_view) || !action_points) return nullptr;
  return action_points->GetActionPointFor(stuff(), PetActionPoint::Type::FLOOR_FOR_JUMP);
}

bool PetStuffInterest::HasJumpEntry() const { return GetRandomJumpEntry().is_set(); }

Ref<PetStuffInterest> PetInterests::stuff() {
  if (stuff_ && !IsAlive(stuff_->stuff_view)) stuff_ = nullptr;
  return stuff_;
}

void PetInterests::AddStuffInterest(const Ref<StuffView>& stuff_view) {
  if (stuff_ && stuff_->stuff_view == stuff_view) {
    ++stuff_->degree;
    return;
  }
  stuff_ = New<PetStuffInterest>();
  stuff_->stuff_view = stuff_view;
  stuff_->action_points = LocationView::Current()->pet_action_points;
}

void PetInterests::AddNewStuffInterest(const Ref<StuffView>& view) {
  AddStuffInterest(view);
  stuff_->is_new_stuff = true;
}

void PetInterests::AddFloorInterest(Vec3 world_position, bool mandatory) {
  if (!mandatory && floor_ && Distance(floor_->position, world_position) <= FLOOR_INTEREST_TOLERANCE) {
    ++floor_->degree;
  } else {
    floor_ = New<PetFloorPositionInterest>(world_position, mandatory);
  }
}

void PetInterests::SatisfyStuffInterest(const Ref<Stuff>& satisfied) {
  if (satisfied && stuff() && stuff_->stuff() == satisfied) stuff_ = nullptr;
}

void PetInterests::SatisfyFloorInterest(const Ref<PetFloorPositionInterest>& floor) {
  if (floor_ == floor) floor_ = nullptr;
}

}  // namespace mochi
