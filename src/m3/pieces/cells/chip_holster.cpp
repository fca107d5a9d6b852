/*
 * Keeps a cell's chip under a child object that can bounce without moving the chip's own local
 * position. Slot calls MoveOut for the old chip before SetChip for the new one, so the holster
 * carries one chip at a time.
 */
#include "m3/pieces/cells/chip_holster.h"

#include "config/m3_settings.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {

ChipHolster::ChipHolster(const Ref<Slot>& slot)
    : slot_(slot), holster_(SceneObject::Create("chip_holster", slot->object())) {}

void ChipHolster::SetChip(const Ref<Chip>& chip) {
  if (holster_->child_count() > 0) Log::Errorf("Holster {0} already has child chip!", slot_->coord);
  chip->object()->SetParent(holster_);
}

// It stays under the board, so that a level that is left in mid-action takes it along.
void ChipHolster::MoveOut(const Ref<Chip>& chip) {
  if (chip && chip->object()->parent() == holster_) chip->object()->SetParent(Slot::folder);
}

void ChipHolster::PlayChipLandingAnimation(const ConfMatchThreeFeel& feel, Vec3 direction) {
  // Ends a bounce still in progress, so that the new one starts from rest.
  Reset();
  holster_tween_ = Tween::LocalPosition(holster_).From(direction * feel.chip_ease_size).To(kZero, feel.chip_ease_t);
}

void ChipHolster::Reset() {
  std::exchange(holster_tween_, {}).Complete();
  // A completed bounce ends at zero, so any offset left here came from elsewhere; it is logged and
  // cleared.
  if (!IsChipHolsterAnimated()) return;
  Log::Errorf("Correct holster position {0}", holster_->path());
  holster_->set_local_position(kZero);
}

}  // namespace mochi
