// Fades the dim background of the windows, on unscaled time as they run, so that a paused level is dimmed too. A fade
// that meets the opposite one turns round where it stands. Fading out, it lets the pointer through to what it uncovers.
#pragma once

#include "core/prelude.h"
#include "engine/animation/curve.h"

namespace engine {
class Image;
}

namespace mochi {

class BackgroundController : public Component {
 public:
  static void Describe(Description<BackgroundController>& d);

  // Transparent, and switched off.
  void Init();
  void Show();
  void Hide();

 private:
  float StopOpposite(const RoutineHandle& opposite) const;
  Routine HideRoutine(float start_progress);
  Routine Toggle(float start_progress, Curve curve, float toggle_time, float start_value, float end_value);

  Link<Image> bg_;
  float max_bg_alpha_ = 0.787f;
  Curve show_curve_;
  Curve hide_curve_;
  float show_time_ = 0;
  float hide_time_ = 0;

  RoutineHandle show_handle_;
  RoutineHandle hide_handle_;
  float current_progress_ = 0;
};

}  // namespace mochi
