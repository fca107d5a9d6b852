// A sideways swipe across the pet turns it: first a clip starts, and at its event the walker follows.
#pragma once

#include "core/prelude.h"

namespace engine {
class Animator;
}

namespace mochi {

class Walker;

enum class EnumSwipeDirection {
  SD_UP,
  SD_DOWN,
  SD_LEFT,
  SD_RIGHT,
  SD_UP_RIGHT,
  SD_DOWN_RIGHT,
  SD_DOWN_LEFT,
  SD_UP_LEFT,
  SD_TOUCH
};

class PetSwipeApplicator : public Component {
 public:
  static void Describe(Description<PetSwipeApplicator>& d);

  void OnSwipe(EnumSwipeDirection direction);
  void RotateOn(float degree);
  void OnAnimationEventRotate();

 private:
  Link<Animator> pet_animator_;
  Link<Walker> walker_;
  float swipe_angle_ = 60;
  float rotating_max_duration_seconds_ = 2;

  float start_rotating_at_ = 0;
  float running_rotation_angle_ = 0;
};

class SwipeController : public Component {
 public:
  static void Describe(Description<SwipeController>& d);

  void OnStep() override;

 private:
  bool HasHitOnTarget() const;
  void CheckSwipeStepDone(Vec2 swipe_move);

  Link<PetSwipeApplicator> applicator_;
  Link<SceneObject> hitbox_;
  // In pixels.
  float swipe_dx_threshold_ = 210;
  float swipe_dy_limit_ = 150;

  std::optional<Vec2> swipe_start_pos_;
};

}  // namespace mochi
