/*
 * Pushes chips away from a blast and moves a chip to another slot by shrinking and regrowing it. A
 * teleport assigns the chip to its target first and animates afterwards, with the chip busy and
 * physics and gravity locked in between.
 */
#include "m3/flow/effects/animation_assistant.h"

#include "m3/core/field/field.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {

REGISTER_COMPONENT(AnimationAssistant);

void AnimationAssistant::OnCreate() {
  main = this;
  m3_session_ = GetComponent<SessionAssistant>();
}

void AnimationAssistant::Explode(Vec3 center, float radius, float force) {
  // Also keeps the division by radius below from dividing by zero.
  if (radius <= 0) return;
  for (const Ref<Slot>& slot : m3_session_->field->GetAliveSlots()) {
    const Ref<Chip> chip = slot->chip();
    if (!chip) continue;
    const Vec3 away = chip->owner().position() - center;
    const float distance = Length(away);
    // The push falls off in a straight line: with a radius of 4, a chip at distance 1 gets 0.75 of
    // the force.
    if (distance <= radius) chip->AppendImpulse(Normalized(away) * force * (1 - distance / radius));
  }
}

void AnimationAssistant::TeleportChip(const Ref<Chip>& chip, const Ref<Slot>& target) {
  StartRoutine(TeleportChipRoutine(chip, target));
}

// The Refs are taken by value because the routine outlives the call that started it.
Routine AnimationAssistant::TeleportChipRoutine(Ref<Chip> chip, Ref<Slot> target) {
  if (!chip->slot || chip->destroying || target->chip() || target->block()) co_return;
  // Claimed before the first wait, so that another teleport finds the target taken.
  target->set_chip(chip);
  chip->set_busy(true);
  Chip::PhysicsLock physics = chip->DisablePhysics();
  SlotGravity::GravityLock gravity = target->slotGravity->DisableGravity();

  co_await JumpToTargetSlotRoutine(chip);

  gravity.Release();
  physics.Release();
  // The chip may have been destroyed during the jump; the locks and the movement id are dealt with
  // regardless.
  if (chip) chip->set_busy(false);
  m3_session_->IncMovementId();
}

Routine AnimationAssistant::JumpToTargetSlotRoutine(Ref<Chip> chip) {
  co_await ScaleToRoutine(chip, {0, 0, 1});
  if (!chip) co_return;
  // Moved while its width and height are near zero, so the leap itself is not seen.
  chip->owner().set_local_position(kZero);
  co_await ScaleToRoutine(chip, kOne);
}

Routine AnimationAssistant::ScaleToRoutine(Ref<Chip> chip, Vec3 scale_target) {
  // Only x is compared, so x and y must shrink and grow together, as they do in both calls above.
  while (chip && std::abs(chip->owner().local_scale().x - scale_target.x) >= 0.001f) {
    const float step = Time::delta() * TELEPORT_SCALING_SPEED;
    chip->owner().set_local_scale(MoveTowards(chip->owner().local_scale(), scale_target, step));
    co_await NextFrame();
  }
}

}  // namespace mochi
