// What has caught a pet's eye: at most one piece of decor, and one spot on the floor.
#pragma once

#include "config/pet_enums.h"
#include "core/prelude.h"

namespace mochi {

class LocationPetActionPoints;
class PetActionPoint;
class Stuff;
class StuffView;

class PetInterest : public Object {
 public:
  static constexpr int32_t INITIAL_DEGREE = 1;

  // Whether an action other than this one is using it.
  bool IsBusyWithOtherThan(EnumPetAction action) const {
    return under_action != EnumPetAction::NONE && under_action != action;
  }

  int32_t degree = INITIAL_DEGREE;  // Grows each time that it is pointed out again.
  EnumPetAction under_action = EnumPetAction::NONE;
};

class PetStuffInterest : public PetInterest {
 public:
  // These are unset once the view is gone.
  Ref<Stuff> stuff() const;
  Ref<PetActionPoint> GetRandomJumpEntry() const;
  bool HasJumpEntry() const;

  Ref<StuffView> stuff_view;
  bool is_new_stuff = false;  // It has just been put in the room.
  Link<LocationPetActionPoints> action_points;
};

class PetFloorPositionInterest : public PetInterest {
 public:
  PetFloorPositionInterest(Vec3 position, bool mandatory) : position(position), mandatory(mandatory) {}

  const Vec3 position;
  const bool mandatory;
};

class PetInterests : public Component {
 public:
  static constexpr float FLOOR_INTEREST_TOLERANCE = 0.2f;

  const Ref<PetFloorPositionInterest>& floor() const { return floor_; }
  // It is dropped when its decor has gone.
  Ref<PetStuffInterest> stuff();

  void AddStuffInterest(const Ref<StuffView>& stuff_view);
  void AddNewStuffInterest(const Ref<StuffView>& view);
  void AddFloorInterest(Vec3 world_position, bool mandatory);
  // An interest in something else stays.
  void SatisfyStuffInterest(const Ref<Stuff>& satisfied);
  void SatisfyFloorInterest(const Ref<PetFloorPositionInterest>& floor);

 private:
  Ref<PetFloorPositionInterest> floor_;
  Ref<PetStuffInterest> stuff_;
};

}  // namespace mochi
