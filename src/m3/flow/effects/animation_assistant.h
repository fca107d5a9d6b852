// The motions that belong to no single chip: the push of a blast, and the jump through a teleport.
#pragma once

#include "core/prelude.h"

namespace mochi {

class Chip;
class SessionAssistant;
class Slot;

class AnimationAssistant : public Component {
 public:
  static constexpr float TELEPORT_SCALING_SPEED = 20;
  [[clang::no_destroy]] static inline Link<AnimationAssistant> main;

  // The push fades to nothing at the radius.
  void Explode(Vec3 center, float radius, float force);

  // Does nothing when the target is taken, or the chip is leaving the board.
  void TeleportChip(const Ref<Chip>& chip, const Ref<Slot>& target);
  Routine TeleportChipRoutine(Ref<Chip> chip, Ref<Slot> target);
  static Routine JumpToTargetSlotRoutine(Ref<Chip> chip);
  static Routine ScaleToRoutine(Ref<Chip> chip, Vec3 scale_target);

 private:
  void OnCreate() override;

  Link<SessionAssistant> m3_session_;
};

}  // namespace mochi
