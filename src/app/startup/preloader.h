// Covers the screen from the first frame until the first screen is ready.
#pragma once

#include "ui/screens/preloader_view.h"

namespace mochi {

// Keeps the view for as long as it lives.
class Preloader : public Component {
 public:
  static constexpr std::string_view preloader_path = "windows/preloader/preloader";

  float progress() const { return view_->progress(); }
  void set_progress(float progress) { view_->set_progress(progress); }

 private:
  void OnCreate() override;
  void OnDestroy() override;

  Link<PreloaderView> view_;
};

}  // namespace mochi
