/*
 * Holds a cell's chip by three means together: flags on the chip, the gravity count of its cell
 * and the chip's physics lock. Lock records in a shared Hold what must be undone, and Dispose
 * empties that Hold before undoing it, so copies agree on whether the lock is still held. Booster
 * locks are separate and only set a flag on the cell.
 */
#include "m3/pieces/cells/slot_locks.h"

#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {
namespace {

// In these three pairs, unlocking writes the free values; it does not bring back earlier ones.
template <bool kLocked>
void SetSwapLock(Chip& chip) {
  chip.swapable = !kLocked;
}

template <bool kLocked>
void SetBusyLock(Chip& chip) {
  chip.set_busy(kLocked);
}

template <bool kLocked>
void SetFullLock(Chip& chip) {
  chip.set_busy(kLocked);
  chip.destroyable = chip.swapable = !kLocked;
}

}  // namespace

struct SlotChipLock::Hold {
  Link<Slot> slot;
  Link<Chip> chip;
  SlotGravity::GravityLock gravity_lock;
  Chip::PhysicsLock physics_lock;
  ChipAction chip_unlock;
};

SlotChipLock SlotChipLock::LockSwap(const Ref<Slot>& slot) { return Lock(slot, SetSwapLock<true>, SetSwapLock<false>); }
SlotChipLock SlotChipLock::Lock(const Ref<Slot>& slot) { return Lock(slot, SetBusyLock<true>, SetBusyLock<false>); }
SlotChipLock SlotChipLock::FullLock(const Ref<Slot>& slot) { return Lock(slot, SetFullLock<true>, SetFullLock<false>); }

SlotChipLock SlotChipLock::Lock(const Ref<Slot>& slot, ChipAction lock, ChipAction unlock) {
  SlotChipLock result;
  // Without a cell or a chip hold_ stays null, which slot() and Dispose take as nothing held.
  if (const Ref<Chip> chip = slot ? slot->chip() : nullptr) {
    lock(*chip);
    result.hold_ =
        std::make_shared<Hold>(Hold{slot, chip, slot->slotGravity->DisableGravity(), chip->DisablePhysics(), unlock});
  }
  return result;
}

SlotChipLockCollection SlotChipLock::Lock(std::span<const Ref<Slot>> slots) {
  SlotChipLockCollection locks;
  for (const Ref<Slot>& slot : slots) locks.slots.push_back(Lock(slot));
  return locks;
}

Ref<Slot> SlotChipLock::slot() const { return hold_ ? hold_->slot : nullptr; }

void SlotChipLock::Dispose() {
  if (!hold_) return;
  // The shared Hold itself is emptied, not just this pointer, so Dispose on another copy finds
  // null links.
  Hold hold = std::exchange(*hold_, {});
  // If the chip has left the cell its flags stay untouched, but both locks below are still
  // released.
  if (hold.slot && hold.chip && hold.slot->chip() == hold.chip) hold.chip_unlock(*hold.chip);
  hold.gravity_lock.Release();
  hold.physics_lock.Release();
}

void SlotChipLockCollection::Dispose() {
  for (SlotChipLock& lock : std::exchange(slots, {})) lock.Dispose();
}

// The cell must exist, as it is used without a test.
SlotBoosterLock::SlotBoosterLock(const Ref<Slot>& slot) : slot_(slot) { slot->do_not_apply_booster_here = true; }

void SlotBoosterLock::Dispose() {
  if (const Ref<Slot> slot = std::exchange(slot_, nullptr)) slot->do_not_apply_booster_here = false;
}

}  // namespace mochi
