// The pages and cards of the room selection window, and its tooltip for a locked room.
#pragma once

#include "config/conf_ref.h"
#include "engine/input/pointer_event.h"
#include "ui/view.h"

namespace mochi {

class RoomLevel;
struct ProtoRoom;

// The page of one home. Its cards are its direct children.
class HomeView : public View, public IPointerClickHandler {
 public:
  static void Describe(Description<HomeView>& d);

  void OnPointerClick(const PointerEvent& event) override { on_home_view_click.Fire(); }

  std::string proto_strid;
  Event<> on_home_view_click;
};

// The card of one room. Without a room it does nothing.
class UIRoomView : public View {
 public:
  static void Describe(Description<UIRoomView>& d);

  ConfRef<ProtoRoom> proto() const;
  bool IsOpened() const;
  // Also plays the opening of a room that has just been opened, once.
  void UpdateRoomView();

  // Shown on the card after its opening.
  void SetHint(Ref<SceneObject> new_hint) { hand_hint_ = new_hint; }
  void ShowHint(const Ref<SceneObject>& hand_pointer);
  void OnHomeChange(const std::string& home_strid) { current_home_ = home_strid; }
  void OnClicked() { on_clicked(*this); }

  std::string proto_str;
  bool fake_lock = false;  // Looks locked although it is open.
  Callback<UIRoomView&> on_clicked;

 private:
  void OnStart() override;
  void OnEnable() override { UpdateRoomView(); }
  Ref<RoomLevel> room() const;
  Routine PlayUnlock();

  bool is_started_ = false;
  std::string current_home_;
  Link<SceneObject> hand_hint_;
};

class RoomLockTooltip : public View {
 public:
  // For a few seconds.
  void Show(const UIRoomView& card);
  void Hide() { Disable(); }

 private:
  void OnCreate() override;
  void OnStep() override;

  float hide_time_ = 0;
};

}  // namespace mochi
