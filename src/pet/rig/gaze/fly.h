// Keeps a point darting about another, so that the gaze is never quite still.
#pragma once

#include "core/prelude.h"

namespace mochi {

class Fly : public Component {
 public:
  static void Describe(Description<Fly>& d);

  void OnStart() override;
  void OnStep() override;

  float range = 3;
  float lerp = 0.1f;  // The share of the way that it goes in a frame.
  float min_timeout = 3;
  float max_timeout = 5;

 private:
  void DrawDestination();

  Link<SceneObject> reference_;
  Link<SceneObject> target_;
  Vec3 target_point_ = kZero;
  float next_point_ = 0;
};

}  // namespace mochi
