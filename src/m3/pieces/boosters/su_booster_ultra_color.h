// Flies a rainbow from the meter to a random chip, which it replaces, and then destroys itself.
#pragma once

#include "core/scene/animation_transition.h"
#include "m3/pieces/boosters/charged_booster.h"

namespace mochi {

class Slot;

class SUBoosterUltraColor : public Component, public IChargedBoosterTarget {
 public:
  static void Describe(Description<SUBoosterUltraColor>& d);

  void SpawnedByChargedBooster() override { is_spawned_by_charged_booster_ = true; }

 private:
  void OnStart() override { StartRoutine(BoosterRoutine()); }

  Routine BoosterRoutine();
  Ref<SceneObject> CreateFlyingChip() const;
  Routine ProcessFlying(Ref<Slot> target_slot, Ref<SceneObject> flying_chip);
  Routine FlyToTargetSlot(Ref<SceneObject> flying_chip, Ref<Slot> target_slot);
  void SpawnRealBomb(const Ref<Slot>& target_slot) const;

  static inline double last_spawn_time_ = 0;

  AnimationTransition anim_transition_;
  Ref<Template> flying_template_;
  bool is_spawned_by_charged_booster_ = false;
};

}  // namespace mochi
