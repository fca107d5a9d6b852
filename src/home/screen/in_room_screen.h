// The screen of the home. Every visit and every change of room builds a new one.
#pragma once

#include "ui/screens/screen_manager.h"

namespace engine {
class Camera;
}

namespace mochi {

class HomeQuestManager;
class InRoomCamera;
class Location;
class PhotoCamera;

// Holds the room's view, and the pet's while it is at home.
class InLocationScene : public View {
 public:
  void OnSceneChanged();
  void OnLocationChanged(const Ref<Location>& location);
};

class InRoomScreen : public ScreenView {
 public:
  static void Describe(Description<InRoomScreen>& d);
  // Unset away from home.
  static Ref<InRoomScreen> Current();

  Ref<InRoomCamera> GetMainCamera() const { return main_camera_; }
  Ref<PhotoCamera> GetPhotoCamera() const { return photo_camera_; }
  Ref<HomeQuestManager> GetHomeQuestManager() const { return home_quest_manager_; }
  void ShowPetUi(bool visible) { pet_ui_->SetActive(visible); }

 private:
  void OnShowScene();
  void OnStart() override;

  Link<SceneObject> pet_ui_;
  Link<InRoomCamera> main_camera_;
  Link<PhotoCamera> photo_camera_;
  Link<InLocationScene> scene_;
  Link<HomeQuestManager> home_quest_manager_;
};

namespace ScreenManagerExtensions {

inline Ref<InRoomScreen> GetInRoomScreen(const ScreenManager& manager) {
  return manager.Get<InRoomScreen>(EnumGameScreen::IN_ROOM);
}

}  // namespace ScreenManagerExtensions

namespace CameraExtensions {

bool IsInRoomCamera(const Ref<Camera>& camera);

}  // namespace CameraExtensions
}  // namespace mochi
