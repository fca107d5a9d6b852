// The spinning top: it hits the whole row and column of a cell, in a wave from the centre.
#pragma once

#include "m3/core/field/field_slots.h"
#include "m3/pieces/boosters/in_game_booster.h"

namespace mochi {

class LevelProfile;

class BoosterFinger : public SlotAppliedBooster {
 public:
  static void Describe(Description<BoosterFinger>& d);

  // The centre, and then by distance the cells that hold something: left, right, up, down. Each arm starts on the
  // centre, so one that holds something is listed five times.
  static SlotList CollectTargetSlots(const LevelProfile& level, const Ref<Slot>& center);

 private:
  bool CanBeAppliedOn(const Ref<Slot>& target) const override;
  Routine ApplyOn(Ref<Slot> target) override;
  Routine BlowUpTargetSlots(Ref<LevelProfile> level, Ref<Slot> center);

  Ref<Template> spinning_top_;  // Its clip plays by itself.
  Ref<Template> explosion_;
};

}  // namespace mochi
