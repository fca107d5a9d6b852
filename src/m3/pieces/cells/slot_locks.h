// Holds that keep cells and their chips still while an effect or a lesson works on them. Dispose gives them back.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/prelude.h"

namespace mochi {

class Chip;
class Slot;
struct SlotChipLockCollection;

// Copies are one lock, which is given back once. On a cell without a chip it holds nothing.
class SlotChipLock {
 public:
  using ChipAction = void (*)(Chip&);

  // The chip is not swappable; is busy; or is both, and not destroyable either.
  [[nodiscard]] static SlotChipLock LockSwap(const Ref<Slot>& slot);
  [[nodiscard]] static SlotChipLock Lock(const Ref<Slot>& slot);
  [[nodiscard]] static SlotChipLock FullLock(const Ref<Slot>& slot);
  // `unlock` runs only if the chip is still in the cell.
  [[nodiscard]] static SlotChipLock Lock(const Ref<Slot>& slot, ChipAction lock, ChipAction unlock);
  [[nodiscard]] static SlotChipLockCollection Lock(std::span<const Ref<Slot>> slots);

  // Unset once it is given back.
  Ref<Slot> slot() const;
  void Dispose();

 private:
  struct Hold;

  std::shared_ptr<Hold> hold_;
};

struct SlotChipLockCollection {
  void Dispose();

  std::vector<SlotChipLock> slots;
};

// Keeps boosters off a cell. These do not count: the first that is given back lifts the ban.
class SlotBoosterLock {
 public:
  explicit SlotBoosterLock(const Ref<Slot>& slot);
  void Dispose();

 private:
  Link<Slot> slot_;
};

}  // namespace mochi
