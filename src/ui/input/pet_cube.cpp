/*
 * Samples the pointer's world position into a stroke while collecting, and empties the stroke once
 * the movement gets too slow. Each step samples before it tests, so a fresh sample can still
 * prevent a stall. A stall under a held pointer clears the stroke and starts collecting again
 * within the same step.
 */
#include "ui/input/pet_cube.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace mochi {
namespace {

constexpr float kDepth = 0.5f;
constexpr float kStallSpeed = 0.5f;
constexpr float kSlowSpeed = 0.05f;

}  // namespace

REGISTER_COMPONENT(PetCube);

void PetCube::Describe(Description<PetCube>& d) { d.Field("accuracy", &PetCube::accuracy_); }

void PetCube::OnStep() {
  if (collect_) Collect();
  if (HasStalled()) Restart(false);
  if (Input::IsHeld() && stroke_.empty()) Restart(true);
  if (HasSlowStretch()) Restart(false);
}

void PetCube::Restart(bool collect) {
  collect_ = collect;
  stroke_.clear();
}

void PetCube::Collect() {
  const Vec2 point = Camera::main()->ScreenToWorldPoint({Input::pointer_position(), kDepth});
  if (stroke_.empty() || Distance(point, stroke_.back().point) > accuracy_) stroke_.push_back({point, Time::time()});
}

bool PetCube::HasStalled() const {
  // With accuracy_ at 0.1 the limit is 0.1 / 0.5 = 0.2 seconds without a new sample. A lone sample
  // never stalls.
  return stroke_.size() > 1 && accuracy_ < kStallSpeed * (Time::time() - stroke_.back().time);
}

// Samples are judged in pairs, all but the last pair.
bool PetCube::HasSlowStretch() const {
  // At 0.1 / 0.05, a pair more than 2 seconds apart is too slow. The first pair is judged only
  // once there are four samples.
  for (size_t i = 0; i + 3 < stroke_.size(); i += 2) {
    if (accuracy_ < kSlowSpeed * (stroke_[i + 1].time - stroke_[i].time)) return true;
  }
  return false;
}

}  // namespace mochi
