/*
 * Moves and turns an object along a queue of steps and reports the result to an animator. Each
 * fixed step does one thing: reset when walking is off, turn on the spot, glide to a halt when the
 * queue is empty, or follow the current step. The distance left after one move decides the speed
 * of the next. The proxy reads speed and deviation from the walker and writes them as animator
 * parameters.
 */
#include "pet/walking/walker.h"

#include "core/scene/poses.h"
#include "engine/animation/animator.h"

namespace mochi {
namespace {

constexpr float kDt = Time::kFixedStep;

int32_t next_move_id = 1;

}  // namespace

REGISTER_COMPONENT(Walker);

void Walker::Describe(Description<Walker>& d) {
  d.Field("reach_distance", &Walker::reach_distance);
  d.Field("final_reach_distance", &Walker::final_reach_distance);
  d.Field("slowdown_distance", &Walker::slowdown_distance);
  d.Field("turn_velocity", &Walker::turn_velocity);
  d.Field("velocity_tolerance", &Walker::velocity_tolerance);
  d.Field("velocity_min", &Walker::velocity_min);
  d.Field("velocity_max", &Walker::velocity_max);
  d.Field("velocity_boost_bound", &Walker::velocity_boost_bound);
  d.Field("acceleration", &Walker::acceleration);
  d.Field("acceleration_boost", &Walker::acceleration_boost);
  d.Field("slowdown", &Walker::slowdown);
  d.Field("slowdown_boost", &Walker::slowdown_boost);
  d.Field("turn_deviation_max", &Walker::turn_deviation_max);
  d.Field("rotation_tolerance", &Walker::rotation_tolerance);
  d.Field("deviation_lerp_k", &Walker::deviation_lerp_k);
  d.Field("deviation_lerp_tolerance", &Walker::deviation_lerp_tolerance);
}

void Walker::OverridenSpeed::Release() {
  if (!walker) return;
  walker->overrided_velocity_.reset();
  // The walker goes on from speed_out and not from the overriding speed. Clearing the pointer
  // below makes a second call do nothing.
  walker->velocity_ = speed_out;
  walker = nullptr;
}

int32_t Walker::MoveTo(Vec3 destination, Vec3 destination_look_direction, bool mandatory) {
  return Queue(destination, Normalized(destination_look_direction), mandatory);
}

int32_t Walker::EnsureMoveTo(Vec3 destination, Vec3 destination_look_direction) {
  return Queue(destination, destination_look_direction, true);
}

int32_t Walker::Queue(Vec3 destination, Vec3 direction, bool mandatory) {
  RemoveOptionalMoves();
  path_.push_back({next_move_id++, destination, direction, mandatory});
  return path_.back().id;
}

void Walker::RemoveOptionalMoves() {
  // All or nothing: one mandatory step keeps the whole path, optional steps included, and the new
  // move is queued behind it. Without one, the new move replaces the path.
  if (std::ranges::none_of(path_, &WalkerStep::mandatory)) Stop();
}

void Walker::Stop() {
  path_.clear();
  step_ = 0;
  last_target_position_ = owner().position();
}

Walker::OverridenSpeed Walker::OverrideSpeed(float speed, float speed_out) {
  overrided_velocity_ = speed;
  return {this, speed_out};
}

bool Walker::IsReachedGoal(int32_t move_id) const {
  // Searches from the current step on, so an id that Stop has dropped or that belongs to another
  // walker also counts as reached.
  return std::ranges::find(path_.begin() + step_, path_.end(), move_id, &WalkerStep::id) == path_.end();
}

float Walker::GetMovementTurnDeviation() const {
  const float angle = deviation_angle_;
  // Rises to turn_deviation_max at 90 degrees and falls back to 0 at 180: 45 and 135 both give
  // half of it, and -45 gives minus half.
  return turn_deviation_max * (std::abs(angle) <= 90 ? angle : 180 * Sign(angle) - angle) / 90;
}

// The order sets the priority: a raw rotation holds the path back until it has finished, and
// switching walk_enabled off stops the motion but keeps the path.
void Walker::OnFixedStep() {
  if (!walk_enabled) {
    deviation_angle_ = velocity_ = 0;
  } else if (in_raw_rotation()) {
    TurnInPlace();
  } else if (path_.empty()) {
    Glide();
  } else {
    FollowStep();
  }
}

void Walker::TurnInPlace() {
  if (!rotation_enabled) return;
  RotateTowards(*raw_target_direction_);
  if (Angle(*raw_target_direction_, owner().forward()) <= rotation_tolerance) raw_target_direction_.reset();
}

void Walker::FollowStep() {
  const WalkerStep& step = path_[step_];
  // Both run on each fixed step, so the object turns and walks at once; folding the calls into one
  // && would stop the movement while it turns.
  const bool has_turned = UpdateStepRotation(step);
  const bool has_arrived = UpdateStepPosition(step);
  if (has_turned && has_arrived) OnStepDone();
}

void Walker::OnStepDone() {
  if (step_ < GetPathStepsCount() - 1) {
    ++step_;
    return;
  }
  last_target_position_ = path_.empty() ? owner().position() : path_.back().position;
  path_.clear();
  step_ = 0;
}

void Walker::Glide() {
  const float distance = Distance(owner().position(), last_target_position_);
  // The slowdown is added, so it brakes only when negative.
  velocity_ = Clamp(velocity_ + slowdown * slowdown_boost * kDt, 0, velocity_max);
  if (distance <= final_reach_distance || velocity_ < velocity_tolerance) {
    velocity_ = 0;
  } else {
    TransformExtensions::MoveTowards(owner(), last_target_position_, velocity_ * kDt);
  }
  left_to_path_end = Distance(owner().position(), last_target_position_);
  deviation_angle_ = std::abs(deviation_angle_) < rotation_tolerance ? 0 : Lerp(deviation_angle_, 0, 0.1f);
}

// Only the yaw turns, so a direction that points up or down is no slower to reach.
void Walker::RotateTowards(Vec3 direction) {
  const float wanted = EulerAngles(LookRotation(direction)).y;
  const float now = owner().euler().y;
  // DeltaAngle takes the short way round, 350 to 10 being +20, and the clamp limits the turn in
  // one step without overshooting.
  const float yaw = now + Clamp(DeltaAngle(now, wanted), -turn_velocity * kDt, turn_velocity * kDt);
  owner().set_euler({0, yaw, 0});
  deviation_angle_ = DeltaAngle(wanted, yaw);
}

bool Walker::UpdateStepRotation(const WalkerStep& step) {
  const Vec3 movement = Normalized((step.position - owner().position()) * Vec3(1, 0, 1));
  const bool has_direction = !IsZero(step.direction);
  const Vec3 look = has_direction ? step.direction : movement;
  const bool is_near = Distance(owner().position(), step.position) < reach_distance;
  // A step without a direction has look equal to movement, so it is done turning as soon as it is
  // near. Farther off, the object faces its way of travel.
  if (is_near && Approximately(look, movement)) return true;
  RotateTowards(is_near ? look : movement);
  return !has_direction || std::abs(deviation_angle_) < rotation_tolerance;
}

bool Walker::UpdateStepPosition(const WalkerStep& step) {
  velocity_ = CalculateVelocity(left_to_path_end);
  TransformExtensions::MoveTowards(owner(), step.position, velocity_ * kDt);
  left_to_path_end = GetDistanceToPathEnd();
  return Distance(owner().position(), step.position) < reach_distance;
}

float Walker::CalculateVelocity(float left_to_path_last_node) {
  if (overrided_velocity_) {
    is_accelerating = is_slowdown = false;
    return *overrided_velocity_;
  }
  is_slowdown = NeedToSlowDown(left_to_path_last_node);
  if (is_slowdown) {
    is_accelerating = false;
    // A positive velocity_min keeps the object creeping on, since a speed of 0 short of the goal
    // would leave the step unfinished.
    return std::max(velocity_ + slowdown * kDt, velocity_min);
  }
  const float boost = velocity_ < velocity_boost_bound ? acceleration_boost : 1;
  const float result = Clamp(velocity_ + acceleration * boost * kDt, 0, velocity_max);
  is_accelerating = result > velocity_;
  return result;
}

float Walker::GetStepLength(int32_t i) const {
  if (i <= 0 || i >= GetPathStepsCount()) return 0;
  return Distance(path_[i - 1].position, path_[i].position);
}

float Walker::GetPathLength() const {
  float length = 0;
  for (int32_t i = 0; i < GetPathStepsCount(); ++i) length += GetStepLength(i);
  return length;
}

float Walker::GetDistanceToPathEnd() const {
  if (step_ >= GetPathStepsCount()) return 0;
  // With steps at x 0, 3 and 7 and the object at 1 on its way to 3, this gives 2 + 4 = 6, whereas
  // GetPathLength gives 7 wherever the object stands.
  float length = Distance(owner().position(), path_[step_].position);
  for (int32_t i = step_ + 1; i < GetPathStepsCount(); ++i) length += GetStepLength(i);
  return length;
}

PetWalkerAnimatorProxy::PetWalkerAnimatorProxy(Link<Walker> walker, Link<Animator> animator)
    : walker_(std::move(walker)), animator_(std::move(animator)), turn_layer_index_(animator_->GetLayerIndex("Turn")) {}

void PetWalkerAnimatorProxy::Update() {
  if (!walker_->enabled()) return Write(0, 0, 0);
  Write(walker_->move_speed(), walker_->GetMovementTurnDeviationAngle(), GetTurnAnimatorValue());
}

float PetWalkerAnimatorProxy::GetTurnAnimatorValue() const {
  const float current = animator_->GetFloat("Turn");
  const float target = -walker_->GetMovementTurnDeviation();
  // The easing starts from the value written last time. Close to the target it snaps, as Lerp with
  // a factor below 1 would only approach it.
  if (std::abs(current - target) < walker_->GetDeviationLerpTolerance()) return target;
  return Lerp(current, target, walker_->GetDeviationLerpK());
}

void PetWalkerAnimatorProxy::Write(float speed, float angle, float turn) {
  const bool is_rotating = std::abs(angle) > MIN_ROTATING_ANGLE;
  animator_->SetFloat("MoveSpeed", speed);
  animator_->SetFloat("AngleToRotate", angle);
  animator_->SetFloat("Turn", turn);
  animator_->SetBool("Rotating", is_rotating);
  // The layer is fully on or off. The test on turn keeps it on while Turn still eases out after
  // the angle has settled.
  animator_->SetLayerWeight(turn_layer_index_, speed > MIN_ROTATING_SPEED && (is_rotating || std::abs(turn) >= 0.01f));
}

}  // namespace mochi
