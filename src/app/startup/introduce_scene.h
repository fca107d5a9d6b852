// The first minutes of a new player: the opening story, the choice of a kitten, and the key to the first room.
// It lives for as long as a window or a screen holds one of its handlers.
#pragma once

#include "core/prelude.h"

namespace mochi {

class ClickableTextWindow;
class RoomLevel;
class ScreenView;
class SelectRoomWindow;
enum class EnumGameScreen : int32_t;

class IntroduceScene : public Object {
 public:
  static void Start(Ref<RoomLevel> first_room);

  explicit IntroduceScene(Ref<RoomLevel> first_room);

 private:
  using Step = void (IntroduceScene::*)();

  void ShowCityWindow();
  void ShowNewspapersWindow();
  void ShowFirstGrannyWindow();
  void ShowGrannyInRoomWindow();
  void ShowMochisShelterWindow();
  void SelectPet();
  void OnPetSelected();
  void OnHomeShow();
  void UnlockFirstRoom();
  static void OnScreenChanged(EnumGameScreen screen_id, ScreenView& screen_view);

  void Tell(ClickableTextWindow& window, std::string_view texts_id, Step next);

  Ref<RoomLevel> first_room_;
  Link<SelectRoomWindow> select_room_window_;
};

}  // namespace mochi
