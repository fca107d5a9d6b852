// Moves the pet along a queue of straight steps, speeding up, braking and turning. It works in fixed steps.
#pragma once

#include "core/prelude.h"

namespace engine {
class Animator;
}

namespace mochi {

struct WalkerStep {
  int32_t id;
  Vec3 position;
  Vec3 direction;  // To face on arrival; zero for any.
  bool mandatory;
};

class Walker : public Component {
 public:
  static constexpr Vec3 NO_DIRECTION = kZero;

  // A forced speed, until it is released.
  struct OverridenSpeed {
    void Release();

    Link<Walker> walker;
    float speed_out = 0;
  };

  static void Describe(Description<Walker>& d);

  // A new move replaces the queue, unless that holds a mandatory one. Each gives the move's id.
  int32_t MoveTo(Vec3 destination, Vec3 destination_look_direction = NO_DIRECTION, bool mandatory = false);
  int32_t EnsureMoveTo(Vec3 destination, Vec3 destination_look_direction = NO_DIRECTION);
  void RemoveOptionalMoves();
  void Abort() { RemoveOptionalMoves(); }
  void Stop();
  void RawRotateTo(Vec3 rot) { raw_target_direction_ = rot; }
  [[nodiscard]] OverridenSpeed OverrideSpeed(float speed, float speed_out);

  // Also true of a move that was dropped.
  bool IsReachedGoal(int32_t move_id) const;
  bool HasEmptyPath() const { return path_.empty(); }
  bool in_raw_rotation() const { return raw_target_direction_.has_value(); }
  float move_speed() const { return velocity_; }
  bool speed_overridden() const { return overrided_velocity_.has_value(); }
  float GetMovementTurnDeviationAngle() const { return deviation_angle_; }
  // The same for the animator: greatest at a right angle, and folding back beyond it.
  float GetMovementTurnDeviation() const;
  int32_t GetPathStepsCount() const { return static_cast<int32_t>(path_.size()); }
  int32_t GetPathCurrentStep() const { return step_; }
  float GetDeviationLerpK() const { return deviation_lerp_k; }
  float GetDeviationLerpTolerance() const { return deviation_lerp_tolerance; }
  float GetPathLength() const;
  float GetDistanceToPathEnd() const;
  // The distance from the step before; 0 for the first and past the last.
  float GetStepLength(int32_t i) const;
  bool NeedToSlowDown(float left) const { return left < velocity_ / velocity_max * slowdown_distance; }

  void OnFixedStep() override;

  float reach_distance = 0.5f;
  float final_reach_distance = 0.01f;
  float slowdown_distance = 7;  // At full speed.
  float turn_velocity = 180;
  float velocity_tolerance = 0.05f;
  float velocity_min = 1;  // While it brakes.
  float velocity_max = 6;
  float velocity_boost_bound = 1;
  float acceleration = 1;
  float acceleration_boost = 2;
  float slowdown = -3;
  float slowdown_boost = 0.3f;
  float turn_deviation_max = 4;
  float rotation_tolerance = 10;
  float deviation_lerp_k = 0.1f;
  float deviation_lerp_tolerance = 0.01f;

  // The view's stack of states owns these.
  bool walk_enabled = true;
  bool rotation_enabled = true;
  int32_t state_num = 0;

  // How the speed changed in the last step.
  bool is_accelerating = false;
  bool is_slowdown = false;
  float left_to_path_end = 0;

 private:
  int32_t Queue(Vec3 destination, Vec3 direction, bool mandatory);
  void TurnInPlace();
  void FollowStep();
  void Glide();
  void RotateTowards(Vec3 direction);
  bool UpdateStepRotation(const WalkerStep& step);
  bool UpdateStepPosition(const WalkerStep& step);
  void OnStepDone();
  float CalculateVelocity(float left_to_path_last_node);

  std::vector<WalkerStep> path_;
  int32_t step_ = 0;
  float velocity_ = 0;
  std::optional<float> overrided_velocity_;
  float deviation_angle_ = 0;
  std::optional<Vec3> raw_target_direction_;
  Vec3 last_target_position_ = kZero;
};

// Tells the animator how the walker is moving.
class PetWalkerAnimatorProxy {
 public:
  static constexpr float MIN_ROTATING_ANGLE = 0.001f;
  static constexpr float MIN_ROTATING_SPEED = 0.01f;

  PetWalkerAnimatorProxy(Link<Walker> walker, Link<Animator> animator);

  void Update();

 private:
  float GetTurnAnimatorValue() const;
  void Write(float speed, float angle, float turn);

  Link<Walker> walker_;
  Link<Animator> animator_;
  int turn_layer_index_;
};

}  // namespace mochi
