// The ring that fills as the cat is stroked, and then counts down to the next time.
#pragma once

#include "ui/view.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace mochi {

class TimePartView;

class LoveProgress : public View {
 public:
  static void Describe(Description<LoveProgress>& d);

  // The lower `control_point`, the sooner the ring's trail fades in.
  void UpdateProgressView(float progress, float control_point, bool play_effect);
  void UpdateWaitTimer(uint32_t remaining_seconds, float control_point);
  void SetCompleteState(bool complete);

 private:
  void OnCreate() override;
  void OnEnable() override;

  Link<Image> love_slider_;
  Link<Image> progress_trail_;
  Link<SceneObject> progress_bar_end_;
  Link<ParticleSystem> glow_main_fx_;
  Link<ParticleSystem> image_alpha_fx_;
  Link<SceneObject> active_glow_;
  Link<SceneObject> calm_glow_;
  Link<TimePartView> time_field_;
};

}  // namespace mochi
