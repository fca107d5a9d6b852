// Closes the window beside it a while after it was shown, or when asked to; once, whichever comes first.
#pragma once

#include "ui/window.h"

namespace mochi {

class SplashCloser : public View {
 public:
  static void Describe(Description<SplashCloser>& d);

  void ManualClose();
  void SetDuration(float duration) { stay_duration_ = duration; }

 private:
  void OnCreate() override;
  Routine StayRoutine();

  bool close_in_progress_ = false;
  Link<Window> window_;
  float stay_duration_ = 2.3f;
};

}  // namespace mochi
