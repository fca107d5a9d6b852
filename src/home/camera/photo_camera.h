// Takes the pictures that the player shares.
#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
class Sprite;
class Texture;
}  // namespace engine

namespace mochi {

// Every picture is opaque.
class PhotoCamera : public Component {
 public:
  static constexpr float LOGO_PROPORTION = 0.2f;

  static void Describe(Description<PhotoCamera>& d);

  // Hands on the picture at the end of this frame, once the pet has its pose and the interface its layout for it.
  // A picture taken straight away, from a tap, shows the pet as it stands between its poses.
  void TakeAtEndOfFrame(bool need_show_hud, Callback<Ref<Texture>> then);
  // What the main camera sees, at the screen's size, with the logo in the bottom right corner.
  virtual Ref<Texture> TakeScreenshot(bool need_show_hud);
  // What its own camera sees.
  Ref<Texture> GetScreenshot(int width, int height);
  // The interface is an overlay that no camera draws, so this is the screen as it stands.
  static Ref<Texture> GetScreenshotWithHUD();

 protected:
  void OnCreate() override;
  Routine TakeLater(bool need_show_hud, Callback<Ref<Texture>> then);

  Link<Camera> camera;
  Link<Camera> main_camera;
  Ref<Sprite> logo;
};

}  // namespace mochi
