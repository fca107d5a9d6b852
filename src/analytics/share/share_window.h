// Shows a fresh screenshot, to be saved to the gallery or shared.
#pragma once

#include "ui/window.h"

namespace engine {
class AspectFitter;
class Image;
class Texture;
}  // namespace engine

namespace mochi {

class ShareWindow : public Window {
 public:
  static void Describe(Description<ShareWindow>& d);

  // The source says, for the statistics, where it was taken.
  void Show(const Ref<Texture>& screen_shot, std::string screenshot_source);

 private:
  void Share();
  void SaveToGallery();

  Link<Image> screen_shot_;
  Link<AspectFitter> screen_shot_fitter_;
  Link<SceneObject> gallery_save_;
  Link<SceneObject> saved_text_;
  std::string screenshot_source_;
};

class PhotoStudioShareWindow : public ShareWindow {};

}  // namespace mochi
