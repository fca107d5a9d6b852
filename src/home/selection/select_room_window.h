// The map of the player's homes, one page at a time. A tap on an open room goes there.
#pragma once

#include <array>

#include "config/conf_ref.h"
#include "core/semaphore.h"
#include "ui/window.h"

namespace engine {
class Label;
}

namespace mochi {

class HomeView;
class RoomLockTooltip;
class UIRoomView;
struct ProtoHome;

class SelectRoomWindow : public ParameterlessWindow {
 public:
  static constexpr int MAX_HOMES = 2;

  static void Describe(Description<SelectRoomWindow>& d);
  bool NeedShowBackground() const override { return false; }

  void SetCurrentHome(std::string_view home_str_id);
  ConfRef<ProtoHome> GetCurrentHomeProto() const;

  // The rest is for the introduction and the tutorial.
  void HideArrowButtons();
  void HideAllButtons();
  Ref<Button> GetPreviousHomeButton() const { return left_button_; }
  Ref<Button> GetNextHomeButton() const { return right_button_; }
  Ref<Button> GetBackButton() const { return back_button_; }

  // Unset when no card has the room.
  Ref<UIRoomView> GetRoomView(uint32_t proto_id) const;
  Ref<UIRoomView> GetRoomView(std::string_view proto_room_strid) const;
  // Throws when no card has it.
  Ref<Button> GetRoomWithProto(std::string_view room_strid) const;
  void ShowRoomHint(uint32_t room_proto_id);
  void DisableAllRoomsExcept(std::string_view room_strid);
  // The first card looks locked, and takes the taps on its whole page.
  void SetIntroduceSceneMode();

  const std::vector<Link<UIRoomView>>& rooms() const { return rooms_; }

 private:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override;

  void SetupHomeViews();
  void SetupButtons();
  int GetHomeIndex(std::string_view proto_strid) const;
  void Flip(int pages);
  void UpdateCurrentHome();
  void OnRoomClickHandler(UIRoomView& room_view);

  Link<SceneObject> hand_pointer_;
  Link<Button> left_button_;
  Link<Button> right_button_;
  Link<Button> back_button_;
  Link<Label> close_btn_text_;

  std::array<Link<HomeView>, MAX_HOMES> homes_;
  std::vector<Link<UIRoomView>> rooms_;
  Link<RoomLockTooltip> lock_tooltip_;
  int current_home_index_ = 0;
  bool is_new_room_unlock_ = false;
  SemaphoreCapture in_room_hud_invisibility_;
  Event<const std::string&> on_home_change_;
};

}  // namespace mochi
