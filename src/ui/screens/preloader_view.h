// The logo and the progress bar with which the game starts.
#pragma once

#include "ui/widgets/progress_bars.h"

namespace engine {
class ClipPlayer;
class Label;
}  // namespace engine

namespace mochi {

class PreloaderView : public View {
 public:
  static void Describe(Description<PreloaderView>& d);

  float progress() const { return progress_bar_->progress(); }
  void set_progress(float progress) { progress_bar_->set_progress(progress); }

 private:
  // The language is chosen while it is on the screen.
  void OnStep() override;

  Link<ProgressBar> progress_bar_;
  Link<Label> loading_label_;
  Link<engine::ClipPlayer> glow_;
};

}  // namespace mochi
