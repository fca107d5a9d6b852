/*
 * Hands the chip of the entrance cell to AnimationAssistant once the target cell is free.
 */
#include "m3/pieces/cells/slot_teleport.h"

#include "m3/flow/effects/animation_assistant.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {

REGISTER_COMPONENT(SlotTeleport);

void SlotTeleport::Initialize(const Ref<Slot>& entrance, const Ref<Slot>& exit) {
  slot = entrance;
  target = exit;
  // SlotGravity finds the teleport through this field.
  entrance->slotTeleport = this;
}

// True ends the gravity reaction; false lets it go on to an ordinary fall or slide.
bool SlotTeleport::TryToTeleport() {
  if (!SlotExtensions::ContainsMoveableChip(slot) || slot->chip()->busy()) return false;
  if (!SlotGravity::CanSlotAcceptNewChip(target)) return false;
  AnimationAssistant::main->TeleportChip(slot->chip(), target);
  return true;
}

}  // namespace mochi
