/*
 * Turns raw pointer, wheel and touch input into swipes, a zoom value and idle events. The swipe
 * detector polls input on its own step; the zoom and the idle logic advance when their owner calls
 * Update.
 */
#include "ui/input/gestures.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace mochi {

REGISTER_COMPONENT(SelectSwipeDetector);

void SelectSwipeDetector::Describe(Description<SelectSwipeDetector>& d) {
  d.Field("swipe_screen_ration", &SelectSwipeDetector::swipe_screen_ration_);
}

void SelectSwipeDetector::OnStep() {
  if (Input::WentDown()) {
    OnPointerDown(Input::pointer_position());
  } else if (Input::WentUp()) {
    OnPointerUp(Input::pointer_position());
  }
}

void SelectSwipeDetector::OnPointerUp(Vec2 pos) {
  // Taking the stored press also clears it. With none stored, the movement is zero and falls short
  // of the threshold.
  const Vec2 moved = pos - std::exchange(first_pos_, std::nullopt).value_or(pos);
  // On a screen 1000 pixels high, 0.15 asks for 150 pixels along either axis. A vertical swipe
  // counts too, though x alone picks its direction.
  if (std::max(std::abs(moved.x), std::abs(moved.y)) < Screen::size().y * swipe_screen_ration_) return;
  on_swipe.Fire();
  Dispatch(moved.x > 0 ? SelectSwipeDirection::PREV : SelectSwipeDirection::NEXT);
}

void PinchZoom::Update() {
  UpdateMouseInput();
  UpdateTouchInput();
}

void PinchZoom::UpdateMouseInput() {
  if (Input::wheel() != 0) zoom = Clamp01(zoom + Input::wheel() * MOUSE_ZOOM_SPEED);
}

void PinchZoom::UpdateTouchInput() {
  const std::span<const Touch> touches = Input::touches();
  if (touches.size() != 2) return;
  const Vec2 current = touches[0].position - touches[1].position;
  // Undoing this frame's deltas gives the earlier gap: fingers 300 apart that spread by 30 were
  // 270 apart.
  const Vec2 previous = current - (touches[0].delta - touches[1].delta);
  const float spread = glm::length(current / Screen::size()) - glm::length(previous / Screen::size());
  zoom = Clamp01(zoom + spread * TOUCH_ZOOM_SPEED);
}

void UserInputIdleBehaviourLogic::Update(bool has_touch, float delta_time) {
  switch (state_) {
    case EnumState::WAIT_FOR_IDLE_TIMEOUT:
      idle_time_ = has_touch ? 0 : idle_time_ + delta_time;
      if (idle_time_ > timeout_) SetState(EnumState::IDLE_TIMEOUT);
      break;
    case EnumState::IDLE_TIMEOUT:
      if (has_touch) SetState(EnumState::USER_ACTIVE);
      break;
    case EnumState::USER_ACTIVE:
      if (!has_touch) SetState(EnumState::WAIT_FOR_IDLE_TIMEOUT);
      break;
  }
}

void UserInputIdleBehaviourLogic::Reset() {
  // Cleared here because SetState returns early, leaving the time alone, when the state is already
  // the waiting one.
  idle_time_ = 0;
  SetState(EnumState::WAIT_FOR_IDLE_TIMEOUT);
}

void UserInputIdleBehaviourLogic::SetState(EnumState new_state) {
  const EnumState old_state = std::exchange(state_, new_state);
  if (old_state == new_state) return;
  idle_time_ = 0;
  if (new_state == EnumState::IDLE_TIMEOUT) OnIdleTimeoutStart.Fire();
  // Reset during idleness passes through here as well, so a started timeout gets its end event.
  if (old_state == EnumState::IDLE_TIMEOUT) OnIdleTimeoutEnd.Fire();
}

}  // namespace mochi
