/*
 * Moves the guide points of the gaze after each look-at pass and picks the one the solver follows
 * next. The place to look at comes from `target` or, without one, from the finger on the screen.
 * The work hangs on the solver's post-update event; while the solver is disabled, the late step
 * does it instead, so the points and eyes keep moving.
 */
#include "pet/rig/gaze/pet_look.h"

#include "core/scene/poses.h"
#include "engine/ik/look_at_ik.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "pet/rig/face/eyes.h"
#include "pet/rig/gaze/fly.h"

namespace mochi {
namespace {

constexpr float kFingerBeforePet = 2;

}  // namespace

Vec3 LookAtMainCamera::CameraPosition() {
  const Ref<Camera> camera = Camera::main();
  return camera ? camera->owner().position() : kZero;
}

bool LookAtUserScreenTouch::HasUserTouch() { return Input::IsHeld() || !Input::touches().empty(); }

Vec3 LookAtUserScreenTouch::position() const {
  const Ref<Camera> camera = Camera::main();
  if (!camera || !HasUserTouch()) return LookAtMainCamera::CameraPosition();
  // A pet 10 units from the camera puts the point 8 units deep, between the two.
  const float depth = Distance(pet_->position(), camera->owner().position()) - kFingerBeforePet;
  return camera->ScreenToWorldPoint({Input::pointer_position(), depth});
}

REGISTER_COMPONENT(PetLook);

void PetLook::Describe(Description<PetLook>& d) {
  d.Field("Cursor", &PetLook::cursor_point_).Required();
  d.Field("Target", &PetLook::target_point_).Required();
  d.Field("TargetRnd", &PetLook::wandering_point_).Required();
  d.Field("target_time_reaction", &PetLook::target_time_reaction);
  d.Field("cursor_time_reaction", &PetLook::cursor_time_reaction);
}

void PetLook::OnEnable() {
  lookat_ik_ = GetComponentInParent<LookAtIk>();
  lookat_ik_->on_post_update.Subscribe(this, &PetLook::UpdateAfterIkApplyed);
  fly_ = GetComponentInParent<Fly>();
  eyes_ = GetComponent<Eyes>();
  user_touch_target_ = New<LookAtUserScreenTouch>(object());
}

void PetLook::OnDisable() {
  if (lookat_ik_) lookat_ik_->on_post_update.Unsubscribe(this, &PetLook::UpdateAfterIkApplyed);
}

void PetLook::OnLateStep() {
  // Runs once if a fixed step came since the last late step, however many there were.
  if (std::exchange(has_fixed_between_late_updates_, false) && !lookat_ik_->enabled()) UpdateAfterIkApplyed();
}

void PetLook::UpdateAfterIkApplyed() {
  const float dt = Time::delta();
  eyes_->ApplyPositionCorrections();
  const Vec3 look_at_pos = (target ? target : user_touch_target_)->position();
  // At a dt of 0.02 the default reactions cover 0.06 and 0.02 of the way, so the cursor point
  // trails further behind.
  TransformExtensions::LerpPosition(*target_point_, look_at_pos, dt * target_time_reaction);
  TransformExtensions::LerpPosition(*cursor_point_, look_at_pos, dt * cursor_time_reaction);
  // The gaze wanders only once it has caught up.
  const bool is_behind = Distance(wandering_point_->position(), target_point_->position()) > fly_->range;
  // This takes effect at the solver's next pass.
  lookat_ik_->target = is_behind ? cursor_point_ : wandering_point_;
  eyes_->UpdateMouseLook(dt);
}

}  // namespace mochi
