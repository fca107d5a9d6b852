/*
 * Fades solver weights over time instead of switching them. PetIk passes each update to one
 * smoother per solver and to the blender of look weights, and a hold on PetIk captures the holds
 * of both smoothers. Fades and blends both start from what the solver holds at that moment, so an
 * interrupted one goes on without a jump.
 */
#include "pet/rig/gaze/pet_ik.h"

#include "engine/ik/full_body_ik.h"
#include "engine/ik/look_at_ik.h"

namespace mochi {
namespace {

// Applying, saving and blending all walk this list, so a weight missing from it would be left out
// of all three.
constexpr std::pair<float LookAtIKData::*, float LookAtIk::*> kWeights[] = {
    {&LookAtIKData::BodyWeight, &LookAtIk::bodyWeight},
    {&LookAtIKData::HeadWeight, &LookAtIk::headWeight},
    {&LookAtIKData::EyesWeight, &LookAtIk::eyesWeight},
    {&LookAtIKData::ClampWeight, &LookAtIk::clampWeight},
    {&LookAtIKData::ClampWeightHead, &LookAtIk::clampWeightHead},
    {&LookAtIKData::ClampWeightEyes, &LookAtIk::clampWeightEyes},
};

}  // namespace

void LookAtSolverExtensions::ApplyConfig(LookAtIk& solver, const LookAtIKData& config) {
  for (const auto [in_config, in_solver] : kWeights) solver.*in_solver = config.*in_config;
}

IkWeightSmoother::IkWeightSmoother(Link<IkSolver> ik)
    : disable(0, {this, [this] { FadeTo(TURN_OFF_WEIGHT); }}, {this, [this] { FadeTo(TURN_ON_WEIGHT); }}),
      ik_(std::move(ik)) {}

float IkWeightSmoother::weight() const { return ik_->solver_weight; }

// A hold may be given back after the pet is gone.
void IkWeightSmoother::FadeTo(float weight) {
  if (!ik_) return;
  start_weight_ = ik_->solver_weight;
  target_weight_ = weight;
  time_to_switch_ = SMOOTH_TIME_SECONDS;
}

void IkWeightSmoother::Update(float dt) {
  if (time_to_switch_ <= 0) return;
  time_to_switch_ -= dt;
  // With 0.5 s left of 2 the share is 0.75, so a fade from 1 to 0 stands at 0.25.
  ik_->solver_weight = Lerp(start_weight_, target_weight_, 1 - time_to_switch_ / SMOOTH_TIME_SECONDS);
  // A solver with next to no weight is switched off, and comes back by itself as the weight
  // climbs.
  ik_->set_enabled(ik_->solver_weight >= WEIGHT_TOLERANCE);
}

void MouseLookConfigSmoothApplicator::ApplyConfig(const LookAtIKData& config) {
  for (const auto [in_config, in_solver] : kWeights) start_.*in_config = (*look_at_ik_).*in_solver;
  target_ = config;
  passed_time_ = 0;
}

void MouseLookConfigSmoothApplicator::Update(float dt) {
  if (!target_) return;
  passed_time_ += dt;
  for (const auto [in_config, in_solver] : kWeights) {
    (*look_at_ik_).*in_solver = Lerp(start_.*in_config, (*target_).*in_config, passed_time_ / TRANSITION_TIMEOUT);
  }
  // From here on the weights are free for other code to change.
  if (passed_time_ >= TRANSITION_TIMEOUT) target_.reset();
}

PetIk::PetIk(const Ref<FullBodyIk>& full_body_ik, const Ref<LookAtIk>& look_at_ik)
    : full_body_(New<IkWeightSmoother>(full_body_ik)),
      look_at_(New<IkWeightSmoother>(look_at_ik)),
      ml_config_applicator_(look_at_ik),
      disable_(0, {this, &PetIk::OnIkDisabled}, {this, &PetIk::OnIkEnabled}) {}

void PetIk::Update(float dt) {
  full_body_->Update(dt);
  look_at_->Update(dt);
  ml_config_applicator_.Update(dt);
}

void PetIk::OnIkDisabled() {
  full_body_->disable.Capture();
  look_at_->disable.Capture();
}

void PetIk::OnIkEnabled() {
  full_body_->disable.Release();
  look_at_->disable.Release();
}

}  // namespace mochi
