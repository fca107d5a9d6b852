/*
 * Turns and slides blocks that travel one cell at a time. Each block adds itself to a shared list
 * on start, and Move walks that list twice: first to reverse the blocks whose way is closed, then
 * to advance those whose way is open.
 */
#include "m3/pieces/blocks/moving_block.h"

#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/chips/chip.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

REGISTER_COMPONENT(MovingBlock);

void MovingBlock::OnStart() {
  Face(direction);
  all().emplace_back(this);
}

float MovingBlock::GetAngle(EnumSide side) {
  switch (side) {
    case EnumSide::Left: return 90;
    case EnumSide::Bottom: return 180;
    case EnumSide::Right: return 270;
    default: return 0;
  }
}

void MovingBlock::Face(EnumSide side) {
  direction = side;
  owner().set_euler({0, 0, GetAngle(side)});
}

bool MovingBlock::CanOccupy(EnumSide side) const {
  const Ref<Slot> ahead = slot->GetReachableNearbySlot(side);
  return ahead && !ahead->block() && !SlotExtensions::ContainsSugar(ahead);
}

void MovingBlock::Move() {
  for (const Link<MovingBlock>& block : all()) {
    if (!block->CanOccupy(block->direction)) block->Face(Opposite(block->direction));
  }
  // The way is tested again, because a block earlier in this pass may have taken or freed the cell
  // ahead. One closed in on both sides stays put, already turned.
  for (const Link<MovingBlock>& block : all()) {
    if (block->CanOccupy(block->direction)) block->MoveInto(block->direction);
  }
}

void MovingBlock::MoveInto(EnumSide side) {
  const Ref<Slot> ahead = slot->GetReachableNearbySlot(side);
  if (const Ref<Chip> chip = ahead->chip()) {
    chip->ignorelogic = true;
    chip->DestroyChip();
  }
  ahead->set_block(this);
  // The exchange points slot at the new cell and yields the old one, which is then emptied.
  std::exchange(slot, ahead)->set_block(nullptr);

  tween_.Complete();
  PieceUtils::Shot("MovingBlock");
  tween_ = Tween::Position(object()).To(ahead->position(), 1, Easing::OutElastic);
}

}  // namespace mochi
