// The photo studio's stage: the cat between a background and a layer of stickers.
#pragma once

#include "economy/photo_studio/photo_studio_controller.h"
#include "home/camera/photo_camera.h"
#include "script/runtime/agents/scripted_ai.h"
#include "ui/screens/screen_manager.h"

namespace mochi {

class PhotoCameraInPhotoStudio : public PhotoCamera {
 public:
  static constexpr int DEFAULT_WIDTH_AND_HEIGHT = 768;

  // The picture alone, with no logo.
  Ref<Texture> TakeScreenshot(bool need_show_hud) override {
    return GetScreenshot(DEFAULT_WIDTH_AND_HEIGHT, DEFAULT_WIDTH_AND_HEIGHT);
  }
};

class PhotoStudioScreen : public ScreenView {
 public:
  static void Describe(Description<PhotoStudioScreen>& d);

  Link<Camera> main_camera;

 private:
  void OnStart() override;
  void OnStep() override;
  void OnDestroy() override { pet_behaviour_.Dispose(); }
  void SetupPet();

  Link<PhotoCameraInPhotoStudio> photo_camera_;
  Link<SceneObject> spawnpoint_;
  Link<Image> background_;
  Link<RectTransform> foreground_;
  Link<RectTransform> remove_button_;
  Ref<Template> photo_sticker_;
  AiScriptCapture pet_behaviour_;
  Ref<IPhotoStudioController> controller_;
  float reference_view_size_ = 0;
};

}  // namespace mochi
