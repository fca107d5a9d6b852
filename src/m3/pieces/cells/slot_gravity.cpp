/*
 * Passes a resting chip on by one move at a time: the teleport is tried first, then the cell
 * straight along the gravity, then the two diagonals. GravityReaction drives this, with
 * FindAutoMoves gathering the free targets and MoveChipTo handing the chip over. The static tests
 * tell whether a cell is free and whether a neighbour feeds it, which keeps slides out of holes
 * that will be filled anyway.
 */
#include "m3/pieces/cells/slot_gravity.h"

#include "m3/core/settings/config.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/cells/slot_teleport.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {

REGISTER_COMPONENT(SlotGravity);

void SlotGravity::OnCreate() { slot_ = GetComponent<Slot>(); }

SlotGravity::GravityLock SlotGravity::DisableGravity() {
  ++disable_count_;
  return {this};
}

void SlotGravity::GravityLock::Release() {
  // Emptying the target first is what makes a second release do nothing.
  const Ref<SlotGravity> held = std::exchange(target, nullptr);
  if (held && held->disable_count_ > 0) --held->disable_count_;
}

bool SlotGravity::CanSlotAcceptNewChip(const Ref<Slot>& slot) { return slot && !slot->chip() && !slot->block(); }

bool SlotGravity::CanGravityMoveChipFromTo(const Ref<Slot>& from, const Ref<Slot>& to) {
  // Tells only that the way is open; whether either cell holds a chip is not asked.
  return from && to && !from->block() && !to->block() && SlotExtensions::GetGravityTargetSlot(from) == to;
}

bool SlotGravity::HasNeighborGravityEmittingChip(const Ref<Slot>& slot) {
  return std::ranges::any_of(Utils::straightSides, [&](EnumSide side) {
    const Ref<Slot> neighbor = slot->GetReachableNearbySlot(side);
    // This test also rules out a missing neighbour, so it must stay ahead of the next one. An
    // empty neighbour counts if a generator reaches it directly.
    return CanGravityMoveChipFromTo(neighbor, slot) &&
           (neighbor->chip() || neighbor->IsDirectlyReachableFromChipGenerator());
  });
}

void SlotGravity::GravityReaction() {
  if (pause > 0 || !enabled() || !slot_) return;
  const Ref<Chip> chip = slot_->chip();
  if (!chip || !IsZero(chip->owner().local_position())) return;
  if (slot_->slotTeleport && slot_->slotTeleport->TryToTeleport()) return;

  AutoMoves moves = FindAutoMoves();
  if (moves.direct) return MoveChipTo(*moves.direct);
  // Without the swap left goes first. Either side may be null, which SlideTo refuses.
  if (moves.right && Random::Float() <= Config::instance().settings().feel.slide_to_right_first_probability) {
    std::swap(moves.left, moves.right);
  }
  if (!SlideTo(moves.left)) SlideTo(moves.right);
}

SlotGravity::AutoMoves SlotGravity::FindAutoMoves() const {
  const auto free_at = [&](EnumSide side) {
    const Ref<Slot> neighbor = slot_->GetReachableNearbySlot(side);
    return CanSlotAcceptNewChip(neighbor) ? neighbor : nullptr;
  };
  // The diagonals are looked up only when the straight way is shut, so a direct move and slides
  // are never both set.
  if (Ref<Slot> direct = free_at(gravityDirection)) return {.direct = std::move(direct)};
  return {.left = free_at(RotateAcw45(gravityDirection)), .right = free_at(RotateCcw45(gravityDirection))};
}

bool SlotGravity::SlideTo(const Ref<Slot>& target) {
  if (!CanSlotAcceptNewChip(target)) return false;
  if (target->IsDirectlyReachableFromChipGenerator() || HasNeighborGravityEmittingChip(target)) return false;
  MoveChipTo(*target);
  return true;
}

void SlotGravity::MoveChipTo(Slot& target) {
  const Ref<Chip> chip = slot_->chip();
  // A moving chip fails ChipExtensions::IsMatchable, so no match takes it on its way.
  chip->is_moving = true;
  target.set_chip(chip);
}

}  // namespace mochi
