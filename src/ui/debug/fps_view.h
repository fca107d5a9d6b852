// The frame rate and the last screen's draw calls in a corner, for testers. It stays hidden until the debug panel
// switches it on.
#pragma once

#include "core/prelude.h"
#include "ui/debug/debug_window.h"

namespace engine {
class Label;
}

namespace mochi {

class DebugFpsView : public Component, public IDebugFpsView {
 public:
  static void Describe(Description<DebugFpsView>& d);

  // Shown over every window the first time; then it comes and goes.
  void ToggleFpsVisibility() override;
  bool is_visible() const;

 private:
  void OnStep() override;

  static constexpr float kPeriod = 0.5f;  // Seconds over which the frames are counted.

  Link<Label> label_;
  int frames_ = 0;
  float elapsed_ = 0;
};

}  // namespace mochi
