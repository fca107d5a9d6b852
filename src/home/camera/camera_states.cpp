/*
 * Moves the room's camera while a pushed state is on top of its stack. Each state works out a goal
 * for the frame and writes two things: the position of the camera's owner, mostly eased by a
 * share, and the field of view of the engine camera. For the states built on CheckIfDone,
 * returning true ends them through Done; the others run until their owner calls it. Start may run
 * again when a state comes back on top, so it reads the camera's present values afresh.
 */
#include "home/camera/camera_states.h"

#include "engine/animation/animator.h"
#include "engine/animation/easing.h"
#include "engine/render/camera.h"
#include "home/screen/current_pet.h"
#include "home/screen/in_room_screen.h"

namespace mochi {
namespace {

void SetFov(const InRoomCamera& camera, float fov) {
  if (fov > 0) camera.engine_camera()->field_of_view = fov;
}

void MoveTowards(const InRoomCamera& camera, Vec3 goal, float share) {
  camera.owner().set_position(EaseTowards(camera.owner().position(), goal, share));
}

// Where the camera would stand if it only slid sideways: the point is then in the middle of what is seen of the room.
Vec3 Facing(const InRoomCamera& camera, Vec3 point) {
  Vec3 goal = camera.owner().position();
  goal.x = camera.x_range().Clamp(camera.FacingX(point.x));
  return goal;
}

}  // namespace

Routine FocusOnPointCameraInRoomCameraState::FocusOn(Vec3 point) {
  const Ref<InRoomCamera> camera = InRoomScreen::Current()->GetMainCamera();
  const auto focus = camera->PushState(New<FocusOnPointCameraInRoomCameraState>(point, /*lerp=*/0.1f, /*fov=*/-1));
  // Both names live in the routine's frame, so the lambda may hold them by reference across the
  // wait.
  co_await WaitUntil([&] { return focus->is_done() || !camera; });
}

void FocusOnPointCameraInRoomCameraState::Start(InRoomCamera& camera) { SetFov(camera, fov_); }

// Only x can differ from the goal, so the distance is purely sideways. At a lerp of 0.1, 10 units
// shrink to 9, then 8.1, and fall within TOLERANCE after 44 frames; the next call moves the whole
// remainder.
bool FocusOnPointCameraInRoomCameraState::CheckIfDone(InRoomCamera& camera) {
  const Vec3 goal = Facing(camera, target_);
  const bool is_there = Distance(camera.owner().position(), goal) <= TOLERANCE;
  MoveTowards(camera, goal, is_there ? 1 : lerp_);
  if (is_there) OnComplete.Fire();
  return is_there;
}

void FollowTransformCameraState::Start(InRoomCamera& camera) {
  fov_smooth_time_passed_ = 0;
  initial_fov_ = camera.engine_camera()->field_of_view;
}

bool FollowTransformCameraState::CheckIfDone(InRoomCamera& camera) {
  // Without its target the state stays on top and the camera stands still until Done.
  if (!target_) return false;
  const Vec3 at = target_->position();
  // Height is followed by a fifth only: a target at y 5 puts the camera at 5.2.
  MoveTowards(camera, {at.x, at.y * 0.2f + CAMERA_Y, CAMERA_Z}, CAMERA_SMOOTH_SPEED * Time::delta());
  if (fov_ <= 0 || std::abs(camera.engine_camera()->field_of_view - fov_) < FOV_REACHED) return false;
  fov_smooth_time_passed_ += Time::delta();
  SetFov(camera, Lerp(initial_fov_, fov_, fov_smooth_time_passed_ / FOV_SMOOTH_SECONDS));
  return false;
}

void MoveCameraToPointInRoomCameraState::Start(InRoomCamera& camera) {
  start_position_ = camera.owner().position();
  time_ = 0;
  SetFov(camera, camera_fov_);
}

bool MoveCameraToPointInRoomCameraState::CheckIfDone(InRoomCamera& camera) {
  time_ += Time::delta();
  // At the end the share is exactly 1, so the camera lands on the target. A duration of 0 is over
  // in the first frame and never reaches the division.
  const bool is_over = time_ >= duration_sec_;
  camera.owner().set_position(
      Lerp(start_position_, target_pos_, is_over ? 1 : Ease(Easing::OutCubic, time_ / duration_sec_)));
  return is_over;
}

Vec3 PetCloseUpInRoomCameraState::FramingPoint(const SceneObject& rig) const {
  return target_->position() + offset + rig.forward() * z + rig.up() * y;
}

void PetCloseUpInRoomCameraState::Start(InRoomCamera& camera) {
  target_ = CurrentPetObject();
  if (target_) current_position_ = FramingPoint(camera.owner());
}

bool PetCloseUpInRoomCameraState::CheckIfDone(InRoomCamera& camera) {
  if (!target_) return true;
  // Eased twice: when the pet moves 1 unit from rest, at a lerp of 0.1 this point moves 0.1 and
  // the camera 0.01 in that frame.
  current_position_ = EaseTowards(current_position_, FramingPoint(camera.owner()), lerp);
  MoveTowards(camera, current_position_, lerp);
  SetFov(camera, EaseTowards(camera.engine_camera()->field_of_view, fov, lerp));
  return false;
}

void PlayAnimationCameraState::Start(InRoomCamera& camera) {
  // The animator sits on the engine camera's object, not on the owner that other states move.
  animator_ = camera.engine_camera()->owner().GetOrAddComponent<Animator>();
  animator_->set_controller(Assets::Require<AnimatorController>(controller_path_));
  animator_->Play(animation_name_);
}

void PlayAnimationCameraState::Update(InRoomCamera& camera) {
  if (!animator_ || animator_->IsInState("Done")) Done();  // Not packed: the script's controller has it
}

// At once, or it would write its pose over that of the state that takes over.
void PlayAnimationCameraState::OnDone() {
  // Done calls this before it fires on_complete, which is what makes the camera start the next
  // state.
  if (animator_) animator_->DestroyComponentNow();
}

bool RoomDesignCameraState::CheckIfDone(InRoomCamera& camera) {
  if (target_) MoveTowards(camera, Facing(camera, target_->position()), lerp_);
  return false;
}

}  // namespace mochi
