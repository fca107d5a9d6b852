// Weighs what a pet might do next in its room. Whatever it has just done weighs less, so it varies its day.
#pragma once

#include "config/pet_enums.h"
#include "home/screen/location_view.h"

namespace mochi {

class IStuffOwner;
class PetInterests;
class PetStuffInterest;
class Stuff;

class PetDesires : public Component, public ILocationDependency {
 public:
  static constexpr float TURNED_OFF = -2;
  static constexpr float NOT_DESIRED = -1;

  struct PetDesire {
    EnumPetAction action;
    float base_weight;
    bool turn_on = true;
    float weight = 0;  // As last worked out.
  };

  // Of equals, the earliest; NONE until the pet has entered a room.
  EnumPetAction desired();
  // The decor that it is interested in.
  Ref<Stuff> stuff() const;
  void OnActionComplete(EnumPetAction pet_action);
  const std::vector<PetDesire>& desires() const { return desires_; }

  void OnEnterLocation(const Ref<LocationView>& location_view) override;

 private:
  float CalculateWeight(const PetDesire& desire) const;
  std::optional<float> AppealOfStuff(EnumPetAction action, const PetStuffInterest& interest) const;
  std::optional<float> BonusForOwning(const Stuff& stuff) const;
  Ref<PetStuffInterest> stuff_interest() const;

  std::vector<PetDesire> desires_;
  Link<LocationView> location_view_;
  Link<PetInterests> interests_;
  Link<IStuffOwner> me_as_stuff_owner_;
};

}  // namespace mochi
