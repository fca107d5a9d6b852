// A rainbow going off: rays to the chips like its victim or, with a second rainbow, waves over the whole board.
#pragma once

#include "m3/pieces/cells/slot_locks.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {

// Offers a single entry, which takes the rainbow, its victim and the session, and keeps the
// session in a field that the private steps share. One group of those steps deals with a rainbow
// on a chip: targets are gathered as a collection of locks, and each ray is then handed one lock
// with its cell. The other group deals with two rainbows.
class UltraColorBombApplicator : public Object {
 public:
  Routine ApplyUltraColorBombTo(Ref<Chip> ultracolor_chip, Ref<Chip> victim, Ref<SessionAssistant> session_assistant);

 private:
  Routine ApplyUltraColorBombToChip(Ref<Chip> ultracolor_chip, Ref<Chip> victim);
  bool NeedChipDestroy() const;
  SlotChipLockCollection GetUltraColorTargets(const Ref<Slot>& base_slot, const Ref<Chip>& secondary) const;
  void HitTargetSlot(const Ref<Slot>& target_slot, const std::string& jam_type, int target_chip_color) const;
  void HitNearbyBlocks(const Ref<Slot>& slot, int color) const;
  // Takes its arguments by value, as a routine can still be running when the caller's variables
  // are gone. The plain methods finish within the call, so references will do there.
  Routine HitTargetSlots(Ref<Chip> rainbow_chip, SlotChipLockCollection targets, std::string jam_type, int color);
  Routine CastDestroyRay(Ref<SceneObject> ray, SlotChipLock slot_lock, std::string jam_type, int color);

  Routine ApplyTwoUltraColorBombs(Ref<Chip> first, Ref<Chip> second);
  void FillingUltraColorAnimationEvents(const Ref<Chip>& first, const Ref<Chip>& second);
  void StartUltraColorMatching(Ref<Chip> first, Ref<Chip> second);
  void StartUltraColorExplosion(Ref<Chip> first, Ref<Chip> second);
  Routine TwoBombMatchingAnimation(Ref<Chip> first, Ref<Chip> second);
  Routine ExplosionForTwoUltraColorBombs(Ref<Chip> first, Ref<Chip> second);
  Routine HitChipsOnField(Ref<Slot> ultra_color);

  Link<SessionAssistant> session_assistant_;  // Of the latest call.
};

}  // namespace mochi
