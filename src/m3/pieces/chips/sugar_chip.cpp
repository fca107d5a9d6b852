/*
 * Steers a sugar drop's clips by its motion, and ends it at an exit. Each step either starts the
 * destruction, plays the flight and turns the drop the way it moves, or closes a flight that has
 * just stopped. Destroying then gives the handler the fly-away routine and whether an exit was
 * reached.
 */
#include "m3/pieces/chips/sugar_chip.h"

#include "engine/render/sorting_group.h"
#include "m3/core/goals/chip_actions_handler.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {
namespace {

constexpr char kFly[] = "fly_ac";
constexpr char kStartFlyAway[] = "start_fly_away_ac";
constexpr char kStay[] = "stay_ac";
constexpr char kEndFly[] = "end_fly_ac";
constexpr Vec3 kMirrored{-1, 1, 1};

}  // namespace

REGISTER_COMPONENT(SugarChip);

void SugarChip::Describe(Description<SugarChip>& d) { d.Field("sprite_group", &SugarChip::sprite_group).Required(); }

void SugarChip::OnStep() {
  const Ref<Chip> drop = chip();
  if (drop->destroying || !drop->slot) return;

  const bool is_swapping = SessionAssistant::main && SessionAssistant::main->swapping();
  // It must have settled in the middle of the exit cell, with no swap going on that could still
  // take it away.
  is_reached_slot_ = drop->slot->sugarDropSlot && IsZero(owner().local_position()) && !is_swapping;
  if (is_reached_slot_) {
    // OnCreate made it indestructible, so this has to come before DestroyChip.
    drop->destroyable = true;
    drop->DestroyChip();
  } else if (drop->is_moving) {
    drop->Play(kFly);
    FaceMotion();
  } else if (drop->IsPlaying(kFly)) {
    // EndFlight replaces the flying clip, so the next steps don't come here again for the same
    // flight.
    StartRoutine(EndFlight());
  }
}

void SugarChip::FaceMotion() {
  const float step = owner().position().x - std::exchange(old_position_, owner().position()).x;
  // Passing from cell to cell leaves rounding errors in a straight fall.
  if (std::abs(step) > 1e-4f) owner().set_local_scale(step > 0 ? kOne : kMirrored);
}

Routine SugarChip::EndFlight() {
  chip()->Play(kEndFly);
  co_await chip()->WaitWhilePlaying(kEndFly);
  // A new flight may have cut the closing clip short, and its clip must not be replaced.
  if (!chip()->IsPlaying()) chip()->Play(kStay);
}

Routine SugarChip::FlyAway() {
  owner().set_local_scale(kMirrored);
  // The closing clip of the landing may still be running, so it is let finish first.
  co_await chip()->WaitWhilePlaying(kEndFly);
  chip()->Play(kStartFlyAway);
  co_await chip()->WaitWhilePlaying(kStartFlyAway);
  chip()->Play(kFly);
}

Routine SugarChip::Destroying(DestroyChipParameters parameters) {
  if (std::exchange(destroying_, true)) co_return;
  PieceUtils::Shot("SugarCrush");
  chip()->set_busy(false);
  if (const auto handler = PieceUtils::ChipHandler()) {
    co_await handler->HandleSugarChipDestroy(this, is_reached_slot_, FlyAway());
  }
}

}  // namespace mochi
