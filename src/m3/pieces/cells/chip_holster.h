// The child of a cell that its chip hangs under. It bounces when the chip lands, so the chip itself can be at rest.
#pragma once

#include "core/prelude.h"
#include "engine/animation/tween.h"

namespace engine {
class ClipPlayer;
}

namespace mochi {

class Chip;
class Slot;
struct ConfMatchThreeFeel;

class ChipHolster {
 public:
  explicit ChipHolster(const Ref<Slot>& slot);

  void SetChip(const Ref<Chip>& chip);
  void MoveOut(const Ref<Chip>& chip);

  void PlayChipLandingAnimation(const ConfMatchThreeFeel& feel, Vec3 direction);
  void Reset();
  bool IsChipHolsterAnimated() const { return holster_ && !IsZero(holster_->local_position()); }

 private:
  Link<Slot> slot_;
  Link<SceneObject> holster_;
  Tween holster_tween_;
};

}  // namespace mochi
