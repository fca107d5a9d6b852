// The drop that must be brought down to an exit. Nothing else destroys it.
#pragma once

#include "m3/pieces/chips/chip.h"

namespace engine {
class SortingGroup;
}

namespace mochi {

class SugarChip : public ChipKind {
 public:
  static void Describe(Description<SugarChip>& d);

  Routine Destroying(DestroyChipParameters parameters) override;
  std::string GetChipType() const override { return "Sugar"; }
  bool IsMatchable() const override { return false; }
  bool IsExplodable() const override { return false; }
  int GetPotencial() const override { return 0; }
  std::vector<std::string> GetClipNames() const override { return {}; }

  Link<SortingGroup> sprite_group;

 private:
  // Matches and blasts can't remove it while this is off. OnStep turns it on at an exit.
  void OnCreate() override { chip()->destroyable = false; }
  // Otherwise the first FaceMotion would take the whole way from the origin for a step, and might
  // turn the drop.
  void OnStart() override { old_position_ = owner().position(); }
  void OnStep() override;

  void FaceMotion();
  Routine EndFlight();
  Routine FlyAway();

  // OnStep stops updating it once the chip is being destroyed, so Destroying still sees the value
  // that led there.
  bool is_reached_slot_ = false;
  bool destroying_ = false;
  Vec3 old_position_ = kZero;
};

}  // namespace mochi
