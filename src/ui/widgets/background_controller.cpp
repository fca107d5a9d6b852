/*
 * Two routines, one per direction, drive the alpha of bg_ through the shared Toggle loop. They
 * share current_progress_, so before a fade starts it stops the opposite one and takes over from
 * its progress. A repeated call in the same direction does nothing while that fade runs.
 */
#include "ui/widgets/background_controller.h"

#include "engine/ui/graphics/image.h"

namespace mochi {

REGISTER_COMPONENT(BackgroundController);

void BackgroundController::Describe(Description<BackgroundController>& d) {
  d.Field("bg", &BackgroundController::bg_).Required();
  d.Field("max_bg_alpha", &BackgroundController::max_bg_alpha_);
  d.Field("show_curve", &BackgroundController::show_curve_);
  d.Field("hide_curve", &BackgroundController::hide_curve_);
  d.Field("show_time", &BackgroundController::show_time_);
  d.Field("hide_time", &BackgroundController::hide_time_);
}

void BackgroundController::Init() {
  bg_->color.a = 0;
  bg_->set_enabled(false);
}

void BackgroundController::Show() {
  if (show_handle_.is_running()) return;
  bg_->set_enabled(true);
  bg_->blocks_pointer = true;
  // The argument stops the hide routine before the new one starts, so two loops never write the
  // alpha together.
  show_handle_ = StartRoutine(Toggle(StopOpposite(hide_handle_), show_curve_, show_time_, 0, max_bg_alpha_));
}

void BackgroundController::Hide() {
  bg_->blocks_pointer = false;
  if (!hide_handle_.is_running()) hide_handle_ = StartRoutine(HideRoutine(StopOpposite(show_handle_)));
}

// Gives the progress at which the new fade starts.
float BackgroundController::StopOpposite(const RoutineHandle& opposite) const {
  if (!opposite.is_running()) return 0;
  opposite.Stop();
  // A hide stopped at 0.3 lets the show start at 0.7, with 30% of show_time_ left.
  return 1 - current_progress_;
}

Routine BackgroundController::HideRoutine(float start_progress) {
  co_await Toggle(start_progress, hide_curve_, hide_time_, max_bg_alpha_, 0);
  bg_->set_enabled(false);
}

Routine BackgroundController::Toggle(float start_progress, Curve curve, float toggle_time, float start_value,
                                     float end_value) {
  current_progress_ = start_progress;
  // With a toggle_time of 0 the loop is skipped, which also avoids the division, and the end value
  // is set at once.
  for (float elapsed = start_progress * toggle_time; elapsed < toggle_time;) {
    current_progress_ = elapsed / toggle_time;
    bg_->color.a = LerpUnclamped(start_value, end_value, curve.Evaluate(current_progress_));
    elapsed += Time::unscaled_delta();
    co_await NextFrame();
  }
  // The last step inside the loop falls short of progress 1, so the exact end value is set here.
  bg_->color.a = end_value;
}

}  // namespace mochi
