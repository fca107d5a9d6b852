/*
 * Destroys a plain chip once: the sound, the short busy pause, then the session's handler, which
 * is awaited if there is one.
 */
#include "m3/pieces/chips/simple_chip.h"

#include "m3/core/goals/chip_actions_handler.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

REGISTER_COMPONENT(SimpleChip);

Routine SimpleChip::Destroying(DestroyChipParameters parameters) {
  if (std::exchange(destroying_, true)) co_return;
  PieceUtils::Shot("ChipCrush");
  co_await Flinch();
  if (const auto handler = PieceUtils::ChipHandler()) co_await handler->HandleSimpleChipDestroy(this, parameters);
}

}  // namespace mochi
