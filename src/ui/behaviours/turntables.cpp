/*
 * Turns objects on each step, mostly by blending the present rotation towards a target angle.
 * Input changes the target and the step does the turning, so the object can go on moving after the
 * input has ended. The direct drag is the exception: it sets the angle outright.
 */
#include "ui/behaviours/turntables.h"

#include "engine/input/input.h"
#include "ui/input/mouse.h"

namespace mochi {

REGISTER_COMPONENT(Rotate);
REGISTER_COMPONENT(RotatingPlatform);
REGISTER_COMPONENT(RotatedPlatform);
REGISTER_COMPONENT(ObserveRotate);
REGISTER_COMPONENT(MouseWheelOvserve);

void Rotate::Describe(Description<Rotate>& d) {
  d.Field("axis", &Rotate::axis_);
  d.Field("strength", &Rotate::strength_);
}

void RotatingPlatform::Describe(Description<RotatingPlatform>& d) {
  d.Field("step", &RotatingPlatform::step_);
  d.Method("Step", &RotatingPlatform::Step);
}

void RotatingPlatform::OnStep() { owner().set_rotation(Lerp(owner().rotation(), Euler(euler_), 0.1f)); }

void RotatedPlatform::Describe(Description<RotatedPlatform>& d) {
  d.Field("lerp", &RotatedPlatform::lerp_);
  d.Field("mul", &RotatedPlatform::mul_);
  d.Method("OnShowScene", &RotatedPlatform::OnShowScene);
  d.Method("Reset", &RotatedPlatform::Reset);
}

void RotatedPlatform::OnShowScene() {
  rot_ = 0;
  last_position_.reset();
}

void RotatedPlatform::OnStep() {
  const float x = Input::pointer_position().x;
  if (Input::WentDown() && Mouse::CanDragNow()) last_position_ = x;
  if (!Input::IsHeld()) last_position_.reset();

  owner().set_rotation(Lerp(owner().rotation(), AngleAxis(rot_, kUp), lerp_));
  // The exchange stores x and yields the old one, so the frame of the press adds nothing. Moving
  // from 100 to 150 with mul_ 2 takes 50 * 2 / 100 = 1 degree off.
  if (last_position_) rot_ -= (x - std::exchange(*last_position_, x)) * mul_ / 100;
}

void ObserveRotate::OnStep() {
  if (!Input::IsHeld()) return start_drag_x_.reset();
  const float x = Input::pointer_position().x;
  if (!start_drag_x_) {
    start_drag_x_ = x;
    // Starting from the present yaw avoids a jump: yaw 30, pressed at 400 and now at 390, gives
    // 40.
    offset_ = owner().euler().y;
  }
  owner().set_rotation(AngleAxis(offset_ + *start_drag_x_ - x, kUp));
}

void MouseWheelOvserve::Describe(Description<MouseWheelOvserve>& d) { d.Field("target", &MouseWheelOvserve::target_); }

void MouseWheelOvserve::OnStep() {
  offset_ += Input::wheel() * 100;
  SceneObject& turned = target_ ? *target_ : owner();
  turned.set_rotation(Lerp(owner().rotation(), AngleAxis(offset_, kUp), 0.5f));
}

}  // namespace mochi
