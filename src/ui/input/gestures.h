// What the pointer means over several frames: a swipe, a pinch, or being left alone.
#pragma once

#include "core/prelude.h"

namespace mochi {

enum class SelectSwipeDirection { PREV, NEXT };

// Hears swipes anywhere on the screen. One to the right selects the previous item, and any other the next.
class SelectSwipeDetector : public Component {
 public:
  static void Describe(Description<SelectSwipeDetector>& d);

  void OnPointerDown(Vec2 pos) { first_pos_ = pos; }
  void OnPointerUp(Vec2 pos);
  void Dispatch(SelectSwipeDirection direction) { on_dispatch.Fire(direction); }

  Event<> on_swipe;
  Event<SelectSwipeDirection> on_dispatch;

 private:
  void OnStep() override;

  float swipe_screen_ration_ = 0.15f;  // Of the screen's height.
  std::optional<Vec2> first_pos_;      // None for a press that began before it listened.
};

// A value from 0 to 1 that the wheel and two fingers move.
class PinchZoom {
 public:
  static constexpr float MOUSE_ZOOM_SPEED = 0.3f;
  static constexpr float TOUCH_ZOOM_SPEED = 2.5f;

  // Once in each frame.
  void Update();

  float zoom = 0;

 private:
  void UpdateMouseInput();
  void UpdateTouchInput();
};

// Idleness lasts until a touch, and the next wait starts when that touch is released.
class UserInputIdleBehaviourLogic {
 public:
  enum class EnumState { WAIT_FOR_IDLE_TIMEOUT, IDLE_TIMEOUT, USER_ACTIVE };

  explicit UserInputIdleBehaviourLogic(float timeout) : timeout_(timeout) {}

  void Update(bool has_touch, float delta_time);
  void Reset();
  void SetState(EnumState new_state);

  Event<> OnIdleTimeoutStart;
  Event<> OnIdleTimeoutEnd;

 private:
  float timeout_;
  float idle_time_ = 0;
  EnumState state_ = EnumState::WAIT_FOR_IDLE_TIMEOUT;
};

}  // namespace mochi
