// Bars and rings that show a progress from 0 to 1.
#pragma once

#include "ui/view.h"

namespace engine {
class Image;
}

namespace mochi {

// A marker rides on the end of its fill.
class ProgressBar : public View {
 public:
  static void Describe(Description<ProgressBar>& d);

  float progress() const { return progress_; }
  void set_progress(float progress);

 private:
  void OnStart() override { ApplyProgressChange(); }
  void ApplyProgressChange();

  Link<Image> bar_;
  Link<SceneObject> particles_;
  float progress_ = 0;
};

class CircleBar : public Component {
 public:
  static void Describe(Description<CircleBar>& d);

  float progress = 0;

 private:
  void OnStep() override;

  Link<Image> circle_;
};

}  // namespace mochi
