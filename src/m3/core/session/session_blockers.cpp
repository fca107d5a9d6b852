// When weeds grow and moving blocks step: once after the player has acted and the board has settled.
#include "core/waits.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/blocks/moving_block.h"
#include "m3/pieces/blocks/weed.h"

namespace mochi {
namespace {

constexpr float kSettleSeconds = 0.1f;

// Not while the cascade of the move, or the mix that its swap waits to set off, still plays out: a block that stepped
// then would crush the swapped bomb before it could go off.
Routine WaitUntilSettled(Ref<SessionAssistant> session) {
  return Utils::WaitFor(
      [session] {
        return session->IsReadyForPlayerAction() && !session->HasUnfinishedAutoBusinesses() &&
               !session->chips_swapping.is_special();
      },
      kSettleSeconds);
}

}  // namespace

Routine SessionAssistant::WaitForActionAfter(int seen) {
  return Utils::WaitFor([self = Ref(this), seen] { return seen < self->swapEvent; }, kSettleSeconds);
}

Routine SessionAssistant::WeedsLogicRoutine() {
  int seen = Weed::last_weed_crush = swapEvent;
  Weed::seed = 0;
  co_await WaitSeconds(1);
  while (Weed::ExistOnField()) {
    co_await WaitForActionAfter(seen);
    seen = swapEvent;
    co_await WaitUntilSettled(this);
    if (Weed::last_weed_crush < swapEvent) Weed::seed = swapEvent - std::exchange(Weed::last_weed_crush, swapEvent);
    Weed::Grow();
  }
}

Routine SessionAssistant::MovingBlockLogicRoutine() {
  int seen = swapEvent;
  co_await WaitSeconds(1);
  for (;;) {
    co_await WaitForActionAfter(seen);
    seen = swapEvent;
    co_await WaitUntilSettled(this);
    MovingBlock::Move();
  }
}

}  // namespace mochi
