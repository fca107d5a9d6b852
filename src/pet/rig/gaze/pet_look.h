// Leads the gaze after a target: guide points trail it at their own pace, and the look-at solver follows one of them.
#pragma once

#include "core/prelude.h"

namespace engine {
class LookAtIk;
}

namespace mochi {

class Eyes;
class Fly;

class ILookTarget : public Object {
 public:
  virtual Vec3 position() const = 0;
};

namespace look {

class LookTarget : public ILookTarget {
 public:
  Vec3 position() const override { return position_; }
  void set_position(Vec3 position) { position_ = position; }

 private:
  Vec3 position_ = kZero;
};

}  // namespace look

class LookAtMainCamera : public ILookTarget {
 public:
  // The origin while there is no main camera.
  static Vec3 CameraPosition();

  Vec3 position() const override { return CameraPosition(); }
};

// The point under the finger, a little in front of the pet; with no finger down, the camera.
class LookAtUserScreenTouch : public ILookTarget {
 public:
  explicit LookAtUserScreenTouch(Link<SceneObject> pet) : pet_(std::move(pet)) {}

  static bool HasUserTouch();
  Vec3 position() const override;

 private:
  Link<SceneObject> pet_;
};

class PetLook : public Component {
 public:
  static void Describe(Description<PetLook>& d);

  void OnEnable() override;
  void OnDisable() override;
  void OnFixedStep() override { has_fixed_between_late_updates_ = true; }
  void OnLateStep() override;

  Ref<ILookTarget> target;  // Without one it follows the finger.
  // Shares of the way in a second.
  float target_time_reaction = 3;
  float cursor_time_reaction = 1;

 private:
  void UpdateAfterIkApplyed();

  Link<SceneObject> cursor_point_;
  Link<SceneObject> target_point_;
  Link<SceneObject> wandering_point_;

  Ref<ILookTarget> user_touch_target_;
  Link<Eyes> eyes_;
  Link<LookAtIk> lookat_ik_;
  Link<Fly> fly_;
  bool has_fixed_between_late_updates_ = false;
};

}  // namespace mochi
