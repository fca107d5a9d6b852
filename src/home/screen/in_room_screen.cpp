/*
 * Builds the home screen in two parts. InRoomScreen sets the control mode and the camera state
 * when it starts, and OnShowScene() hands over to InLocationScene, which creates the room's view
 * and places the pet in it. The scene then listens for ChangeLocation and does the same for a
 * newly chosen room.
 */
#include "home/screen/in_room_screen.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "engine/render/camera.h"
#include "home/camera/drag_camera_state.h"
#include "home/camera/photo_camera.h"
#include "home/hud/home_quest_manager.h"
#include "home/hud/in_room_hud.h"
#include "home/input/room_control_modes.h"
#include "home/rooms/location_manager.h"
#include "home/screen/current_pet.h"
#include "home/screen/location_view.h"
#include "pet/model/pet.h"
#include "pet/view/pet_view.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_COMPONENT(InLocationScene);
REGISTER_COMPONENT(InRoomScreen);

void InLocationScene::OnSceneChanged() {
  LocationManager& locations = *G::engine->location_manager;
  // Subscribed even when no room is chosen yet, so that the first choice arrives through the
  // event.
  locations.ChangeLocation.Subscribe(this, &InLocationScene::OnLocationChanged);
  // A game fetched from the server may have been pushed before its player chose a room.
  if (const Ref<Location> current = locations.GetCurrent()) OnLocationChanged(current);
}

void InLocationScene::OnLocationChanged(const Ref<Location>& location) {
  const auto view = CreateAndAdd<LocationView>("location-view");
  // LocationView::Current() returns this link, so it is set before SetLocation() builds the room,
  // whose parts may ask for it.
  G::engine->ui->location = view;
  view->SetLocation(location);
  const Link<PetView> pet = CurrentPet() ? CurrentPet()->GetView() : nullptr;
  if (pet) pet->InLocation(view, object());
  // The link is tested again inside the callback, as the pet's view may be gone by the time it is
  // called.
  Assets::UnloadUnused([pet] {
    if (pet) pet->RecacheTextures();
  });
}

void InRoomScreen::Describe(Description<InRoomScreen>& d) {
  d.Field("pet_ui", &InRoomScreen::pet_ui_).Required();
  d.Field("main_camera", &InRoomScreen::main_camera_).Required();
  d.Field("photo_camera", &InRoomScreen::photo_camera_).Required();
  d.Field("scene", &InRoomScreen::scene_).Required();
  d.Field("home_quest_manager", &InRoomScreen::home_quest_manager_).Required();
  d.Method("OnShowScene", &InRoomScreen::OnShowScene);
}

Ref<InRoomScreen> InRoomScreen::Current() {
  return Game::IsHome() ? ScreenManagerExtensions::GetInRoomScreen(*G::engine->screen_manager) : nullptr;
}

void InRoomScreen::OnShowScene() {
  scene_->OnSceneChanged();
  InRoomHUD::InvalidateVisibility();
}

void InRoomScreen::OnStart() {
  // A new object each time, since a mode serves for one activation.
  G::game->SetControlMode(New<LookAroundHomeControlMode>());
  main_camera_->PushState(New<DragAroundInRoomCameraState>());
}

bool CameraExtensions::IsInRoomCamera(const Ref<Camera>& camera) {
  const Ref<InRoomScreen> screen = InRoomScreen::Current();
  // Away from home there is no screen, and the answer is false for whatever camera is given.
  return screen && screen->GetMainCamera()->engine_camera() == camera;
}

}  // namespace mochi
