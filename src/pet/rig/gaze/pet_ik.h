// The game's hand on the pet's two solvers: holds fade them out, and a change of look level is blended in.
#pragma once

#include "core/semaphore.h"
#include "pet/rig/face/emotions_data.h"

namespace engine {
class FullBodyIk;
class IkSolver;
class LookAtIk;
}  // namespace engine

namespace mochi {

namespace LookAtSolverExtensions {

// Sets the weights at once, with no blend.
void ApplyConfig(LookAtIk& solver, const LookAtIKData& config);

}

// Moves one solver's weight to 0 while `disable` is held and back to 1 after, taking
// SMOOTH_TIME_SECONDS either way. Nothing moves unless Update is called.
class IkWeightSmoother : public Object {
 public:
  static constexpr float TURN_OFF_WEIGHT = 0;
  static constexpr float TURN_ON_WEIGHT = 1;
  static constexpr float WEIGHT_TOLERANCE = 0.001f;
  static constexpr float SMOOTH_TIME_SECONDS = 2;

  explicit IkWeightSmoother(Link<IkSolver> ik);

  void Update(float dt);
  float weight() const;

  Semaphore disable;

 private:
  void FadeTo(float weight);

  Link<IkSolver> ik_;
  float start_weight_ = 0;
  float target_weight_ = 0;
  float time_to_switch_ = 0;
};

// Blends the look weights to a new config over TRANSITION_TIMEOUT seconds; a config given midway
// starts a new full-length blend from the weights reached.
class MouseLookConfigSmoothApplicator {
 public:
  static constexpr float TRANSITION_TIMEOUT = 1;

  explicit MouseLookConfigSmoothApplicator(Link<LookAtIk> look_at_ik) : look_at_ik_(std::move(look_at_ik)) {}

  void ApplyConfig(const LookAtIKData& config);
  void Update(float dt);

 private:
  Link<LookAtIk> look_at_ik_;
  LookAtIKData start_;
  // Empty while no blend runs, and Update then leaves the solver alone.
  std::optional<LookAtIKData> target_;
  float passed_time_ = 0;
};

class PetIk : public Object {
 public:
  PetIk(const Ref<FullBodyIk>& full_body_ik, const Ref<LookAtIk>& look_at_ik);

  void Update(float dt);

  // Holds both solvers, by way of OnIkDisabled. Each smoother has a semaphore of its own, so a
  // solver also held by DisableLookAtIk() stays off when this hold ends.
  [[nodiscard]] SemaphoreCapture Disable() { return SemaphoreCapture(disable_); }
  [[nodiscard]] SemaphoreCapture DisableLookAtIk() { return SemaphoreCapture(look_at_->disable); }
  [[nodiscard]] SemaphoreCapture DisableFullBodyIk() { return SemaphoreCapture(full_body_->disable); }

  void SetMouseLookMode(EnumMouseLookMode mode) { ml_config_applicator_.ApplyConfig(EmotionsData::IKDATA(mode)); }
  // During a fade this lies between 0 and 1, so it can be above 0 while look_at_enabled() is
  // already false.
  float GetMouseLookIkWeight() const { return look_at_->weight(); }
  float GetFullBodyIkWeight() const { return full_body_->weight(); }
  // Whether nothing holds each part off.
  bool enabled() const { return disable_.IsReleased(); }
  bool look_at_enabled() const { return look_at_->disable.IsReleased(); }
  bool full_body_enabled() const { return full_body_->disable.IsReleased(); }

 private:
  void OnIkDisabled();
  void OnIkEnabled();

  Ref<IkWeightSmoother> full_body_;
  Ref<IkWeightSmoother> look_at_;
  MouseLookConfigSmoothApplicator ml_config_applicator_;
  Semaphore disable_;
};

}  // namespace mochi
