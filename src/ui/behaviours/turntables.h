// Components that turn an object: steadily, in steps, or after the pointer.
#pragma once

#include "core/prelude.h"

namespace mochi {

// About the object's own axes, by `axis` times `strength` degrees a second.
class Rotate : public Component {
 public:
  static void Describe(Description<Rotate>& d);

 private:
  void OnStep() override { owner().Rotate(axis_ * strength_ * Time::delta()); }

  Vec3 axis_ = kZero;
  float strength_ = 0;
};

// Eases round by one step at a time.
class RotatingPlatform : public Component {
 public:
  static void Describe(Description<RotatingPlatform>& d);

  void Step() { euler_.y += step_; }

 private:
  void OnStart() override { euler_ = owner().euler(); }
  void OnStep() override;

  float step_ = 45;
  Vec3 euler_ = kZero;
};

// Eases after a sideways drag, and faces forward again whenever its screen is shown.
class RotatedPlatform : public Component {
 public:
  static void Describe(Description<RotatedPlatform>& d);

  void OnShowScene();
  // Jumps to face forward, and then eases back to where it was dragged.
  void Reset() { owner().set_rotation(Quat()); }

 private:
  void OnStep() override;
  void OnDisable() override { rot_ = 0; }

  float lerp_ = 0.2f;  // The part of the gap that each frame closes.
  float mul_ = 2;      // Degrees for a hundred pixels.
  float rot_ = 0;
  std::optional<float> last_position_;  // Of the pointer's x, while it drags.
};

// Follows a sideways drag at once, a degree for each pixel.
class ObserveRotate : public Component {
  void OnStep() override;

  std::optional<float> start_drag_x_;
  float offset_ = 0;
};

// Turns `target`, or else its own object, with the wheel.
class MouseWheelOvserve : public Component {
 public:
  static void Describe(Description<MouseWheelOvserve>& d);

 private:
  void OnStep() override;

  Link<SceneObject> target_;
  float offset_ = 0;
};

}  // namespace mochi
