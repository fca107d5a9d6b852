/*
 * Turns a drag over the hitbox into left and right swipes, and a swipe into a turn of the pet.
 * SwipeController measures the drag from a stored start point and calls OnSwipe, upon which the
 * applicator starts a clip and remembers the angle. The walker turns only when
 * OnAnimationEventRotate is called.
 */
#include "pet/rig/body/swipe.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "pet/walking/walker.h"
#include "ui/widgets/pointer_helpers.h"

namespace mochi {

REGISTER_COMPONENT(PetSwipeApplicator);
REGISTER_COMPONENT(SwipeController);

void PetSwipeApplicator::Describe(Description<PetSwipeApplicator>& d) {
  d.Field("pet_animator", &PetSwipeApplicator::pet_animator_).Required();
  d.Field("walker", &PetSwipeApplicator::walker_).Required();
  d.Field("swipe_angle", &PetSwipeApplicator::swipe_angle_);
  d.Field("rotating_max_duration_seconds", &PetSwipeApplicator::rotating_max_duration_seconds_);
}

void PetSwipeApplicator::OnSwipe(EnumSwipeDirection direction) {
  if (!enabled()) return;
  if (direction == EnumSwipeDirection::SD_RIGHT) RotateOn(-swipe_angle_);
  if (direction == EnumSwipeDirection::SD_LEFT) RotateOn(swipe_angle_);
}

void PetSwipeApplicator::RotateOn(float degree) {
  // Refuses a new turn while the last one still waits for its event, but for no longer than the
  // set duration, so a clip cut short cannot block turning for good.
  if (Time::time() - start_rotating_at_ <= rotating_max_duration_seconds_) return;
  start_rotating_at_ = Time::time();
  running_rotation_angle_ = degree;
  pet_animator_->SetTrigger(degree > 0 ? "RotateRight" : "RotateLeft");
}

void PetSwipeApplicator::OnAnimationEventRotate() {
  // Lifts that refusal early. For a turn begun at 50 with its event at 51, a swipe at 51.5 is
  // accepted instead of having to wait until after 52.
  start_rotating_at_ = 0;
  if (enabled()) walker_->RawRotateTo(AngleAxis(running_rotation_angle_, kUp) * walker_->owner().forward());
}

void SwipeController::Describe(Description<SwipeController>& d) {
  d.Field("applicator", &SwipeController::applicator_);
  d.Field("hitbox", &SwipeController::hitbox_).Required();
  d.Field("swipe_dx_threshold", &SwipeController::swipe_dx_threshold_);
  d.Field("swipe_dy_limit", &SwipeController::swipe_dy_limit_);
}

void SwipeController::OnStep() {
  if (!Input::IsHeld()) {
    swipe_start_pos_.reset();
  } else if (swipe_start_pos_) {
    CheckSwipeStepDone(Input::pointer_position() - *swipe_start_pos_);
  } else if (HasHitOnTarget()) {
    swipe_start_pos_ = Input::pointer_position();
  }
}

bool SwipeController::HasHitOnTarget() const {
  const Ref<Camera> camera = Camera::main();
  if (!camera || !InputUtils::IsInputInScreen(Input::pointer_position())) return false;
  return std::ranges::any_of(Physics::RaycastAll(camera->ScreenPointToRay(Input::pointer_position())),
                             [&](const RaycastHit& hit) { return hit.object() == hitbox_; });
}

void SwipeController::CheckSwipeStepDone(Vec2 swipe_move) {
  // If the pointer is still held over the hitbox, the next step starts a new swipe from there.
  if (std::abs(swipe_move.y) > swipe_dy_limit_) return swipe_start_pos_.reset();
  // With a threshold of 210, a level jump of 450 makes a swipe now and leaves 240, which makes
  // another in the next step and leaves 30.
  if (std::abs(swipe_move.x) < swipe_dx_threshold_) return;
  if (applicator_) applicator_->OnSwipe(swipe_move.x < 0 ? EnumSwipeDirection::SD_LEFT : EnumSwipeDirection::SD_RIGHT);
  // A long drag makes one swipe for each threshold's worth of it.
  *swipe_start_pos_ += Vec2(Project(kRight * Sign(swipe_move.x) * swipe_dx_threshold_, Vec3(swipe_move, 0)));
}

}  // namespace mochi
