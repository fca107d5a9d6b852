// Passes a cell's resting chip on: through its teleport, along its gravity, or diagonally past an obstacle.
#pragma once

#include "core/prelude.h"
#include "m3/core/grid/int2.h"

namespace mochi {

class Slot;

class SlotGravity : public Component {
 public:
  struct GravityLock {
    // Harmless the second time.
    void Release();

    Link<SlotGravity> target;
  };

  // Left and right are seen along the gravity.
  struct AutoMoves {
    bool NoOneMove() const { return !direct && !HasSlideMoves(); }
    bool HasSlideMoves() const { return left || right; }

    Ref<Slot> direct;
    Ref<Slot> left;
    Ref<Slot> right;
  };

  // While it is above 0 nothing on the board falls. A level starts by setting it to 0.
  static inline int pause = 0;
  static void Pause() { ++pause; }
  // A hold left over from the last level cannot take it below 0.
  static void Resume() { pause = std::max(pause - 1, 0); }

  static bool CanSlotAcceptNewChip(const Ref<Slot>& slot);
  static bool CanGravityMoveChipFromTo(const Ref<Slot>& from, const Ref<Slot>& to);
  static bool HasNeighborGravityEmittingChip(const Ref<Slot>& slot);

  // The chip's own movement calls this whenever it is at the cell's centre.
  void GravityReaction();
  AutoMoves FindAutoMoves() const;
  // Only into a hole that nothing upstream will fill.
  bool SlideTo(const Ref<Slot>& target);
  // Only counted: the physics lock that is always taken with it is what holds the chip.
  [[nodiscard]] GravityLock DisableGravity();
  int disable_count() const { return disable_count_; }

  EnumSide gravityDirection = EnumSide::Bottom;
  bool has_direct_path_from_chip_generator = false;

 private:
  void OnCreate() override;
  void MoveChipTo(Slot& target);

  Link<Slot> slot_;
  int disable_count_ = 0;
};

}  // namespace mochi
