// Makes the pressed chip, and the neighbour that it would swap with, follow the finger.
#pragma once

#include "core/prelude.h"
#include "m3/core/grid/int2.h"

namespace mochi {

class Chip;
class Slot;

class PressedChipMover {
 public:
  static constexpr float SWAP_TRAJECTORY_WIDTH = 0.13f;
  static constexpr float MOVE_SMOOTH_FACTOR = 10;
  static constexpr float CHIP_SWAP_DELTA = 0.4f;
  static constexpr int32_t SORTING_ORDER_FOR_SWAPPING_CHIP = 4;
  static constexpr int32_t BASIC_SORTING_ORDER_FOR_CHIP = 0;

  // By the signs of a move on the screen. An exactly vertical one gives Null.
  static EnumSide GetSide(Vec2 move);

  // `move` is the pointer's way since the press on the screen, and `world_move` the same on the board.
  void Process(const Ref<Slot>& pressed_slot, Vec2 move, Vec3 world_move, const Ref<Slot>& slot_from_touch);
  // Lets go of the two chips, which then find their own way back.
  void Reset();

  // Where a release would swap to; Null until the drag is past CHIP_SWAP_DELTA.
  EnumSide GetSide() const { return last_side_; }
  // How much of the way the drag has covered.
  float GetFactor() const { return factor_; }

 private:
  bool ProcessSide(EnumSide side, const Ref<Slot>& pressed_slot, Vec3 world_move);
  void Hold(const Ref<Chip>& pressed, const Ref<Chip>& other);

  // The chips and not their cells, which a cascade may have refilled by the time they are let go.
  Link<Chip> pressed_chip_;
  Link<Chip> other_chip_;
  EnumSide last_side_ = EnumSide::Null;
  float factor_ = 0;
};

}  // namespace mochi
