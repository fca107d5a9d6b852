/*
 * Runs the end of a growing chip. One that starts at the last stage waits for its arrival clip,
 * flies away and then asks for its own destruction. Destroying plays the clip of the lower stages
 * itself, and leaves the last stage to the session's handler, if there is one.
 */
#include "m3/pieces/chips/growing_chip.h"

#include "core/scene/animation_helpers.h"
#include "core/scene/components.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

REGISTER_COMPONENT(GrowingChip);

void GrowingChip::Describe(Description<GrowingChip>& d) {
  d.Field("stage", &GrowingChip::stage);
  d.Shorthand("stage");
}

void GrowingChip::OnStart() {
  if (stage == MAX_STAGE) StartRoutine(LastStageRoutine());
}

Routine GrowingChip::LastStageRoutine() {
  // Set before the first wait, so that UpdatePhysics doesn't let the chip fall while it leaves.
  chip()->destroying = true;
  co_await chip()->WaitWhilePlaying("Awake");
  chip()->Play("FlyAwayDestroying");
  const auto completion = EnsureComponent<AnimationCompleteHelper>(object());
  co_await WaitUntil([&] { return completion->isDone; });
  chip()->DestroyChip();
}

Routine GrowingChip::Destroying(DestroyChipParameters parameters) {
  if (std::exchange(destroying_, true)) co_return;
  PieceUtils::Shot(chip()->chipType);
  co_await Flinch();
  if (stage != MAX_STAGE) {
    chip()->Play("Destroying");
    co_await chip()->WaitWhilePlaying("Destroying");
  } else if (const auto handler = PieceUtils::ChipHandler()) {
    co_await handler->HandleGrowingChipDestroy(this);
  }
}

}  // namespace mochi
