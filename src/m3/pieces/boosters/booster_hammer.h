// The hammer: one hit on one cell.
#pragma once

#include "m3/pieces/boosters/in_game_booster.h"

namespace mochi {

class BoosterHammer : public SlotAppliedBooster {
 public:
  static constexpr float HAMMER_PUNCH_DELAY = 1.15f;

  static void Describe(Description<BoosterHammer>& d);
  // Whether a single hit does anything there.
  static bool IsWorthHitting(const Ref<Slot>& slot);

 private:
  bool CanBeAppliedOn(const Ref<Slot>& target) const override;
  Routine ApplyOn(Ref<Slot> target) override;

  Ref<Template> hammer_;  // Its clip strikes by itself.
};

}  // namespace mochi
