/*
 * Process runs on each frame of a drag: it chooses a direction, and ProcessSide tries the
 * neighbour there, takes hold of both chips and moves them. What a release would do is left in
 * `last_side_` and `factor_` for the caller. The chips stay marked as swapping and busy until
 * Reset, so a drag must end with it.
 */
#include "m3/core/control/pressed_chip_mover.h"

#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {
namespace {

// How far the ratio of the angles to the two axes may be from 1 in a diagonal drag.
constexpr float kDiagonalTolerance = 0.3f;

void SetHeld(const Ref<Chip>& chip, bool held) {
  if (!chip) return;
  chip->is_swapping = held;
  chip->set_busy(held);
}

void SetOrder(const Ref<Chip>& chip, int32_t order) {
  if (const Ref<SpriteRenderer> picture = chip ? chip->sprite_renderer() : nullptr) picture->sorting_order = order;
}

// Covers a share of what is left: at 60 frames a second, 10 / 60 or about a sixth per frame, so
// the chip trails the finger smoothly.
void Follow(Chip& chip, Vec3 target) {
  chip.owner().set_position(
      Lerp(chip.owner().position(), target, Time::delta() * PressedChipMover::MOVE_SMOOTH_FACTOR));
}

}  // namespace

// A straight side needs a y of exactly 0: (5, 1) is already TopRight. Process weighs the angles
// afterwards.
EnumSide PressedChipMover::GetSide(Vec2 move) {
  using enum EnumSide;
  if (move.x > 0) return move.y > 0 ? TopRight : move.y < 0 ? BottomRight : Right;
  if (move.x < 0) return move.y > 0 ? TopLeft : move.y < 0 ? BottomLeft : Left;
  return Null;
}

void PressedChipMover::Process(const Ref<Slot>& pressed_slot, Vec2 move, Vec3 world_move,
                               const Ref<Slot>& slot_from_touch) {
  if (!SessionAssistantExtensions::IsSessionPlaying(SessionAssistant::main)) return;
  if (!pressed_slot || !pressed_slot->chip() || pressed_slot->block()) return;

  // The cell under the finger decides if it is a neighbour; otherwise the direction of the drag
  // does.
  EnumSide side = pressed_slot->GetNearSide(slot_from_touch);
  if (side == EnumSide::Null) side = GetSide(move);
  if (side == EnumSide::Null) return;

  const float angle_x = Angle(move, ToVector2(SideX(side)));
  const float angle_y = Angle(move, ToVector2(SideY(side)));
  const auto drag = [&](EnumSide towards) { return ProcessSide(towards, pressed_slot, world_move); };
  // For TopRight, a move of (5, 4) lies about 39 and 51 degrees from the axes; 12.7 is less than
  // 0.3 * 51.3, so the diagonal is tried. A move of (2, 1), at 27 and 63, goes straight to the
  // sides, the nearer axis first.
  if (std::abs(angle_x - angle_y) < kDiagonalTolerance * angle_y && drag(side)) return;
  const bool across_first = angle_x <= angle_y;
  if (!drag(across_first ? SideX(side) : SideY(side))) drag(across_first ? SideY(side) : SideX(side));
}

// Refusals come before Hold, so a false leaves the current pair untouched and the caller can try
// another side.
bool PressedChipMover::ProcessSide(EnumSide side, const Ref<Slot>& pressed_slot, Vec3 world_move) {
  const Ref<Slot> other_slot = IsNotNull(side) ? pressed_slot->GetReachableNearbySlot(side) : nullptr;
  if (!SlotExtensions::ContainsMoveableChip(other_slot)) return false;
  const Ref<Chip> pressed = pressed_slot->chip();
  const Ref<Chip> other = other_slot->chip();
  if (other->is_moving || !other->swapable || !pressed->swapable) return false;
  const bool is_diagonal = OffsetX(side) != 0 && OffsetY(side) != 0;
  if (is_diagonal && !pressed->can_swap_diagonal() && !other->can_swap_diagonal()) return false;

  Hold(pressed, other);
  const Vec3 from = pressed_slot->position();
  const Vec3 to = other_slot->position();
  // With cells 1 apart, a drag of 0.3 to the right gives 0.3 and no side yet, while 0.5 gives
  // Right. Clamping stops the chips at each other's cells, and at their own when the finger goes
  // the opposite way.
  factor_ = Clamp01(glm::dot(world_move, ToVector3(side)) / Distance(from, to));
  last_side_ = factor_ > CHIP_SWAP_DELTA ? side : EnumSide::Null;

  // They pass each other on a slight arc.
  const Vec3 offset = (OffsetX(side) == 0 ? kRight : kUp) * std::sin(factor_ * kPi) * SWAP_TRAJECTORY_WIDTH;
  Follow(*pressed, Lerp(from, to, factor_) + offset);
  Follow(*other, Lerp(to, from, factor_) - offset);
  return true;
}

void PressedChipMover::Hold(const Ref<Chip>& pressed, const Ref<Chip>& other) {
  // Only a change of pair resets, as this runs again on each frame of the drag. Reset clears
  // `last_side_`, which ProcessSide therefore sets after Hold.
  if (pressed != pressed_chip_ || other != other_chip_) Reset();
  pressed_chip_ = pressed;
  other_chip_ = other;
  SetOrder(pressed, SORTING_ORDER_FOR_SWAPPING_CHIP);
  SetHeld(pressed, true);
  SetHeld(other, true);
}

// Either chip may be gone by now, which SetOrder and SetHeld allow for. `factor_` is kept, because
// the controller reads it after letting go.
void PressedChipMover::Reset() {
  SetOrder(pressed_chip_, BASIC_SORTING_ORDER_FOR_CHIP);
  SetHeld(std::exchange(pressed_chip_, nullptr), false);
  SetHeld(std::exchange(other_chip_, nullptr), false);
  last_side_ = EnumSide::Null;
}

}  // namespace mochi
