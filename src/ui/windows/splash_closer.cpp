/*
 * Each time the window is shown a timer starts, and it ends in the same ManualClose that others
 * call to close early.
 */
#include "ui/windows/splash_closer.h"

namespace mochi {

REGISTER_COMPONENT(SplashCloser);

void SplashCloser::Describe(Description<SplashCloser>& d) { d.Field("stay_duration", &SplashCloser::stay_duration_); }

void SplashCloser::OnCreate() {
  window_ = GetComponent<Window>();
  window_->on_show.Subscribe(this, [this] { StartRoutine(StayRoutine()); });
}

Routine SplashCloser::StayRoutine() {
  co_await WaitSeconds(stay_duration_);
  ManualClose();
}

void SplashCloser::ManualClose() {
  // The flag turns away a call that comes while Close is still running.
  if (window_->is_closed() || std::exchange(close_in_progress_, true)) return;
  const ScopeExit done([this] { close_in_progress_ = false; });
  window_->Close();
}

}  // namespace mochi
