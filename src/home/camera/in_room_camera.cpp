#include "home/camera/in_room_camera.h"

#include "engine/render/camera.h"

namespace mochi {

void InRoomCameraFiniteState::Done() {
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

float InRoomCamera::HiddenWidth() const {
  if (covered_right_ <= 0 || !camera_) return 0;
  const float half_height = back_depth_ * std::tan(glm::radians(camera_->field_of_view) / 2);
  return covered_right_ * 2 * half_height * camera_->aspect();
}

float InRoomCamera::SeenMiddleX() const { return owner().position().x - HiddenWidth() / 2; }

void InRoomCamera::OnStep() {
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
  for (; !states_.empty(); states_.pop_back()) {
    const auto finite = states_.back().As<InRoomCameraFiniteState>();
    if (!finite || !finite->is_done()) return CurrentState()->Start(*this);
  }
}

void InRoomCameraAutoDone::Replace(Ref<InRoomCameraState> state) {
  Error::Verify(camera_.is_set(), "Attempt to push state into already released var");
  if (const auto before = std::exchange(state_, std::move(state)).As<InRoomBaseCameraFiniteState>()) before->Done();
}

}  // namespace mochi
