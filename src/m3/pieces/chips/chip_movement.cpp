// How a chip falls, is pushed by blasts, and lands.
#include "config/m3_settings.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/config.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {
namespace {

constexpr float IMPULSE_TOLERANCE = 0.2f;
// Seconds. The limit is tested before a step, so the last step may run past it by up to one frame.
constexpr float EPLOSION_MOVE_MAX_TIME = 0.08f;
constexpr float SUGAR_VELOCITY = 4.75f;

}  // namespace

// Locks are counted, so holders may overlap, and the chip moves by itself again when the last one
// lets go. A locked chip still passes the update on to the chips ahead of it.
Chip::PhysicsLock Chip::DisablePhysics() {
  ++physics_locks_;
  return {this};
}

// The target is cleared first, so a second Release of the same lock can't take away another
// holder's count.
void Chip::PhysicsLock::Release() {
  const Ref<Chip> held = std::exchange(target, nullptr);
  if (held && held->physics_locks_ > 0) --held->physics_locks_;
}

void Chip::AppendImpulse(Vec3 push) {
  impulse += push;
  // The fade rate grows with the whole impulse, so strong and weak pushes fade in about the same
  // time. With a multiplier of 2, a length of 6 fades by 12 a second, and a length of 3 by 6: half
  // a second each.
  impulse_fade_coef_ = Length(impulse) * Config::instance().settings().feel.impulse_magnitude_fade_multiplier;
}

// A dying chip only drifts on what is left of its push, and never falls. Any other chip steps only
// from UNDEF, so one that several neighbours lead to still moves once until that state is
// restored.
void Chip::UpdatePhysics(const ConfMatchThreeFeel& feel) {
  if (destroying) {
    if (IsZero(impulse) || explosion_move_time_ > EPLOSION_MOVE_MAX_TIME) return;
    MoveByImpulse();
    explosion_move_time_ += Time::delta();
    return;
  }
  if (!slot || SlotGravity::pause > 0 || is_swapping || physics_state_ != PhysicsState::UNDEF) return;

  // Marked before the recursion, so a ring of cells can't lead back into this chip.
  physics_state_ = PhysicsState::UPDATING;
  // The chips ahead go first, so that this one reacts to where they are now.
  UpdateChipsAhead(feel);
  if (physics_locks_ == 0) StepOwnMovement(feel);
  physics_state_ = PhysicsState::UPDATED;
}

void Chip::UpdateChipsAhead(const ConfMatchThreeFeel& feel) {
  const Slot& cell = *slot;
  if (!cell.slotGravity) return;
  const EnumSide down = cell.slotGravity->gravityDirection;
  for (const EnumSide side : {down, RotateAcw45(down), RotateCcw45(down)}) {
    const Ref<Slot> ahead = cell.GetReachableNearbySlot(side);
    if (const Ref<Chip> chip = ahead ? ahead->chip() : nullptr) chip->UpdatePhysics(feel);
  }
}

void Chip::StepOwnMovement(const ConfMatchThreeFeel& feel) {
  const bool is_pushed = !IsZero(impulse);
  // A shuffle can hand a chip that has set off the very cell it is over. It must still land, or it stays busy.
  const bool is_under_way = is_moving || (busy() && velocity > 0);
  // A chip at rest in the middle of its cell only asks gravity whether it should set off, and
  // doesn't become busy here.
  if (!is_pushed && !is_under_way && IsZero(owner().local_position())) return slot->slotGravity->GravityReaction();

  set_busy(true);
  // Read before the step, since Land clears is_moving.
  const bool is_thrown_down = !is_pushed && is_moving && after_explosion_;
  if (!(is_pushed ? MoveByImpulse() : Fall(feel, is_thrown_down))) return;
  set_busy(false);
  if (is_thrown_down) after_explosion_ = false;
}

// Returns true once the push is spent. The chip may then be off its cell's centre, and the next
// update brings it back through Fall.
bool Chip::MoveByImpulse() {
  owner().Move(impulse * Time::delta());
  impulse = engine::MoveTowards(impulse, kZero, impulse_fade_coef_ * Time::delta());
  if (Length(impulse) >= IMPULSE_TOLERANCE) return false;
  impulse = kZero;
  after_explosion_ = true;
  return true;
}

bool Chip::Fall(const ConfMatchThreeFeel& feel, bool after_explosion) {
  const float acceleration = after_explosion ? feel.chip_acceleration_after_explosion : feel.chip_acceleration;
  velocity = std::min(velocity + acceleration * Time::delta(), feel.chip_max_velocity);

  // It never catches up with the chip that falls ahead of it.
  const Ref<Chip> leader = slot->GetLastChip();
  if (!after_explosion && leader && leader->is_moving && !leader->destroying) {
    velocity = std::min(velocity, leader->velocity);
  }
  return Approach(feel, Time::delta());
}

bool Chip::Approach(const ConfMatchThreeFeel& feel, float dt) {
  if (ChipExtensions::IsSugar(this)) velocity = SUGAR_VELOCITY;
  // One frame may cross several cells. At velocity 5 with 0.1 s left and 0.2 to go, reaching the
  // centre takes 0.04 s, and the other 0.06 s go towards the next cell if gravity hands one over.
  while (dt > 0) {
    const Vec3 offset = owner().local_position();
    const float distance = Length(offset);
    if (velocity * dt < distance) {
      owner().set_local_position(offset * ((distance - velocity * dt) / distance));
      return false;
    }
    const Vec3 from = owner().position();
    owner().set_local_position(kZero);
    slot->slotGravity->GravityReaction();
    // Still at zero after the reaction means that gravity gave it no new cell, so it lands here.
    if (IsZero(owner().local_position())) {
      Land(feel, Normalized(owner().position() - from));
      return true;
    }
    // From the centre no time has been used, and a velocity of 0 would make this 0 / 0.
    if (distance > 0) dt -= distance / velocity;
  }
  return false;
}

void Chip::Land(const ConfMatchThreeFeel& feel, Vec3 direction) {
  if (std::exchange(is_moving, false)) slot->PlayChipLandingAnimation(feel, direction);
  movementID = SessionAssistant::main->IncMovementId();
  velocity = 0;
  Play("Hit");
  PieceUtils::Shot("ChipHit");
}

}  // namespace mochi
