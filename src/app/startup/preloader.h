// The picture that covers the screen from the first frame until the first screen is ready.
#pragma once

#include "ui/view.h"

namespace engine {
class Image;
}

namespace mochi {

class PreloaderView : public View {
 public:
  static void Describe(Description<PreloaderView>& d);

  // From 0 to 1.
  float progress() const;
  void set_progress(float progress);

 private:
  Link<Image> bar_;
};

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
