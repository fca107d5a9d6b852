/*
 * Finds the sibling Chip on first use and keeps it, and marks it busy for a hit's short delay.
 */
#include "m3/pieces/chips/chip_logic.h"

#include "m3/pieces/chips/chip.h"

namespace mochi {

Ref<Chip> ChipKind::chip() const {
  if (!chip_.is_set()) chip_ = GetComponent<Chip>();
  return chip_;
}

Routine ChipKind::Flinch() {
  chip()->set_busy(true);
  co_await WaitSeconds(0.1f);
  chip()->set_busy(false);
}

}  // namespace mochi
