/*
 * The cards and the tooltip of the room window draw what the saved game says about a room, and
 * hand taps on to whoever set `on_clicked`. A card finds its room through the config named by
 * `proto_str`, and redraws itself in UpdateRoomView, both on start and whenever it is enabled. The
 * tooltip is timed, and turns itself off from its own step.
 */
#include "home/selection/room_cards.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "home/rooms/room_level.h"
#include "ui/object_templates.h"
#include "ui/sound/audio_assistant.h"
#include "ui/text/l.h"

namespace mochi {

REGISTER_COMPONENT(HomeView);
REGISTER_COMPONENT(UIRoomView);
REGISTER_COMPONENT(RoomLockTooltip);

void HomeView::Describe(Description<HomeView>& d) {
  d.Field("proto_strid", &HomeView::proto_strid);
  d.Shorthand("proto_strid");
}

void UIRoomView::Describe(Description<UIRoomView>& d) {
  d.Field("proto_str", &UIRoomView::proto_str);
  d.Shorthand("proto_str");
}

ConfRef<ProtoRoom> UIRoomView::proto() const {
  return proto_str.empty() ? nullptr : Engine::conf().Get<ProtoRoom>(proto_str);
}

Ref<RoomLevel> UIRoomView::room() const { return proto_str.empty() ? nullptr : G::game->GetRoom(proto()->id); }

// A room that came with newer configs than the saved game is not among the player's.
bool UIRoomView::IsOpened() const { return room() && room()->opened; }

void UIRoomView::OnStart() {
  if (proto_str.empty()) return;
  is_started_ = true;
  SetUpButton({this, &UIRoomView::OnClicked});
  UpdateRoomView();
}

// OnEnable can come before OnStart, so nothing is drawn until the card has started.
void UIRoomView::UpdateRoomView() {
  if (!is_started_) return;
  GetChildRecursive("SubstrateActiveRoom")->SetActive(G::game->IsSelectedRoomIs(proto_str));
  // IsOpened comes first, so a room that is still closed keeps its `new_unlock`. The exchange
  // clears the flag, which keeps later updates from playing the opening again.
  if (IsOpened() && std::exchange(room()->new_unlock, false)) {
    Analytics::SendHomeUniqueEvent(*proto(), "room_unlock");
    StartRoutine(PlayUnlock());
    fake_lock = false;
  }
  GetChild("unlocked")->SetActive(!fake_lock);
  GetChild("locked")->SetActive(fake_lock || !IsOpened());
}

Routine UIRoomView::PlayUnlock() {
  const Ref<SceneObject> explosion = ObjectTemplates::New("interface_anim/Prefabs/lock_explode_animation", object());
  explosion->set_local_position(GetChild("locked")->local_position());
  co_await WaitSeconds(1);
  AudioAssistant::TryShot("room_unlock");
  // The explosion reads as unset once it has been destroyed, and the hint waits for that.
  co_await WaitUntil([&] { return !explosion; });
  if (hand_hint_) ShowHint(hand_hint_);
}

void UIRoomView::ShowHint(const Ref<SceneObject>& hand_pointer) {
  Instantiate(hand_pointer, object())->SetActive(true);
}

void RoomLockTooltip::OnCreate() {
  SetChildText("tf_title", L::T("Room locked"));
  SetUpButton("x", {this, &RoomLockTooltip::Hide});
}

void RoomLockTooltip::Show(const UIRoomView& card) {
  constexpr float kSeconds = 5;
  Enable();
  set_position(card.position());
  SetChildText("tf_lock", L::T("It will be open soon..."));
  // Another Show while the tooltip is up starts the five seconds anew.
  hide_time_ = Time::time() + kSeconds;
}

void RoomLockTooltip::OnStep() {
  if (Time::time() > hide_time_) Hide();
}

}  // namespace mochi
