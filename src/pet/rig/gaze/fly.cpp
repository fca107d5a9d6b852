/*
 * Draws a random point within range of the reference and moves the target a share of the way there
 * each step, until a random timeout brings the next point.
 */
#include "pet/rig/gaze/fly.h"

namespace mochi {

REGISTER_COMPONENT(Fly);

void Fly::Describe(Description<Fly>& d) {
  d.Field("reference", &Fly::reference_).Required();
  d.Field("target", &Fly::target_).Required();
  d.Field("range", &Fly::range);
  d.Field("lerp", &Fly::lerp);
  d.Field("min_timeout", &Fly::min_timeout);
  d.Field("max_timeout", &Fly::max_timeout);
}

void Fly::OnStart() {
  DrawDestination();
  // Starting on the point spares the target a glide in from where the scene placed it.
  target_->set_position(target_point_);
}

void Fly::OnStep() {
  target_->set_position(Lerp(target_->position(), target_point_, lerp));
  if (Time::time() > next_point_) DrawDestination();
}

void Fly::DrawDestination() {
  target_point_ = reference_->position() + Random::stream().InsideUnitSphere() * range;
  next_point_ = Time::time() + Random::Float(min_timeout, max_timeout);
}

}  // namespace mochi
