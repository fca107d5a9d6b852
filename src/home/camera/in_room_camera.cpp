/*
 * Runs the stack of camera states and works out how far across the camera may go. A push starts
 * the new state; when the top one ends, its on_complete event leads to InvalidateState, which
 * starts the next unfinished one.
 */
#include "home/camera/in_room_camera.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace mochi {

namespace {

// In the room's units, and in degrees of the field of view: a hundredth of a pixel across the room, and a few tenths in
// the closest view.
constexpr float kTooLittleToSee = 1e-3f;

}  // namespace

Vec3 EaseTowards(Vec3 from, Vec3 to, float share) {
  const Vec3 eased = Lerp(from, to, share);
  return Distance(eased, to) < kTooLittleToSee ? to : eased;
}

float EaseTowards(float from, float to, float share) {
  const float eased = Lerp(from, to, share);
  return std::abs(eased - to) < kTooLittleToSee ? to : eased;
}

void InRoomCameraFiniteState::Done() {
  // The flag is set before the event fires, because InvalidateState drops only states that are
  // already done.
  if (std::exchange(is_done_, true)) return;
  const Ref<InRoomCameraFiniteState> pin = this;  // The camera lets go of it in there.
  OnDone();
  on_complete.Fire(*this);
}

REGISTER_COMPONENT(InRoomCamera);

void InRoomCamera::Describe(Description<InRoomCamera>& d) {
  d.Field("camera", &InRoomCamera::camera_).Required();
  d.Field("x_min", &InRoomCamera::x_min_);
  d.Field("x_max", &InRoomCamera::x_max_);
  d.Field("back_depth", &InRoomCamera::back_depth_);
}

CameraRange InRoomCamera::x_range() const {
  if (!camera_) return {x_min_, x_max_};
  const float designed = Canvas::kReferenceSize.x / Canvas::kReferenceSize.y;
  // The missing width is halved between both sides. As AtTheBack depends on the field of view, the
  // bounds shift with the zoom.
  const float narrower = AtTheBack(std::max(0.0f, designed - camera_->aspect()) / 2);
  return {x_min_ - narrower, x_max_ + narrower + HiddenWidth()};
}

float InRoomCamera::AtTheBack(float share_of_height) const {
  // At a depth of 20 and a view of 35 degrees, the full height spans 40 * tan(17.5 degrees), about
  // 12.6 units.
  return camera_ ? share_of_height * 2 * back_depth_ * std::tan(glm::radians(camera_->field_of_view) / 2) : 0;
}

float InRoomCamera::HiddenWidth() const { return camera_ ? AtTheBack(covered_right_ * camera_->aspect()) : 0; }

float InRoomCamera::SeenMiddleX() const { return owner().position().x - HiddenWidth() / 2; }

void InRoomCamera::OnStep() {
  // The reference keeps the state alive if it ends, and leaves the stack, within its own Update.
  if (const Ref<InRoomCameraState> state = CurrentState()) state->Update(*this);
}

void InRoomCamera::Push(const Ref<InRoomCameraState>& state) {
  states_.push_back(state);
  if (const auto finite = state.As<InRoomCameraFiniteState>()) {
    finite->on_complete.Subscribe(this, &InRoomCamera::InvalidateState);
  }
  InvalidateState(*state);
}

void InRoomCamera::InvalidateState(InRoomCameraState& source_state) {
  if (CurrentState() != &source_state) return;
  // If the middle one of three states has ended already, the end of the top one drops both and
  // starts the lowest.
  for (; !states_.empty(); states_.pop_back()) {
    const auto finite = states_.back().As<InRoomCameraFiniteState>();
    if (!finite || !finite->is_done()) return CurrentState()->Start(*this);
  }
}

void InRoomCameraAutoDone::Replace(Ref<InRoomCameraState> state) {
  Error::Verify(camera_.is_set(), "Attempt to push state into already released var");
  // The old state ends before PushState adds the new one, so a state beneath it may be started in
  // between.
  if (const auto before = std::exchange(state_, std::move(state)).As<InRoomBaseCameraFiniteState>()) before->Done();
}

}  // namespace mochi
