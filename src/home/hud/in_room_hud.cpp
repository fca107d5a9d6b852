/*
 * Shows and hides the room's HUD through a counted semaphore that others capture with Hide. A
 * change of the semaphore switches the buttons at once, while the animation follows after a short
 * delay, once the semaphore has been read again. The newest HUD registers itself in a static link,
 * through which the static methods reach it. While a tutorial runs, the HudStateApplier on the
 * same object decides which parts are present.
 */
#include "home/hud/in_room_hud.h"

#include "app/stocks/stock_view.h"
#include "economy/offers/special_offer_hud_label.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "home/hud/hud_buttons.h"
#include "home/hud/hud_states.h"
#include "home/hud/play_button.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/widgets/lives_view.h"

namespace mochi {
namespace {

// One window often follows another, and the HUD should not flicker between them.
constexpr float kVisibilityDelay = 0.1f;

// OnCreate points this at the newest HUD. OnDestroy does not clear it, since a Link reads as unset
// once its object is gone.
Link<InRoomHUD>& Instance() { return Immortal<Link<InRoomHUD>>(); }

}  // namespace

REGISTER_COMPONENT(InRoomHUD);

void InRoomHUD::Describe(Description<InRoomHUD>& d) {
  d.Field("special_offer_hud_label", &InRoomHUD::special_offer_hud_label);
  d.Field("home_button", &InRoomHUD::home_button_).Required();
  d.Field("dress_button", &InRoomHUD::dress_button_).Required();
  d.Field("lives_view", &InRoomHUD::lives_view_).Required();
  d.Field("money_view", &InRoomHUD::money_view_).Required();
  d.Field("diamond_view", &InRoomHUD::diamond_view_).Required();
  d.Field("top_buttons", &InRoomHUD::top_buttons_).Required();
  d.Field("left_buttons", &InRoomHUD::left_buttons_).Required();
  d.Field("right_buttons", &InRoomHUD::right_buttons_).Required();
  d.Field("play_button", &InRoomHUD::play_button_).Required();
  d.Field("quest_button", &InRoomHUD::quest_button_).Required();
  d.Field("find_mochi_button", &InRoomHUD::find_mochi_button_).Required();
  d.Field("share_button", &InRoomHUD::share_button_).Required();
  d.Field("photo_studio_button", &InRoomHUD::photo_studio_button_).Required();
  d.Field("settings_button", &InRoomHUD::settings_button_).Required();
}

Ref<InRoomHUD> InRoomHUD::GetHUD() { return Instance().get(); }

SemaphoreCapture InRoomHUD::Hide() { return SemaphoreCapture(Instance() ? Instance()->invisibility_ : Semaphore()); }

void InRoomHUD::InvalidateVisibility() {
  Error::Verify(Instance() != nullptr, "Unable InvalidateVisibility of InRoomHUD because it is not exist");
  Instance()->DoInvalidateVisibility();
}

void InRoomHUD::OnCreate() {
  Instance() = this;
  animator_ = GetComponent<Animator>();
  const Callback<> on_change(this, &InRoomHUD::OnInvisibilityChanged);
  // The count starts at 0, which is released and so agrees with is_visible_ starting as true. One
  // method serves as both callbacks and reads the semaphore to learn which way it went.
  invisibility_ = Semaphore(0, on_change, on_change);
  hud_state_applier_ = GetComponent<HudStateApplier>();
  if (TutorialManager::IsRunning()) hud_state_applier_->Init();
}

void InRoomHUD::OnDestroy() {
  if (hud_state_applier_) hud_state_applier_->Deinit();
}

// Its buttons stop at once: in the moment before the HUD goes, a quick second tap would open a window over the one
// that asked it to hide. What others lay on the HUD, such as the feeding's row of food, goes on answering.
void InRoomHUD::OnInvisibilityChanged() {
  // This comes before the active check, so that a release that arrives while the HUD is inactive
  // still gives the buttons back after an earlier hide.
  if (invisibility_.IsReleased()) SetButtonsAnswer(true);
  if (!owner().active_in_scene()) return;
  if (!invisibility_.IsReleased()) SetButtonsAnswer(false);
  StartRoutine(FollowInvisibility());
}

void InRoomHUD::SetButtonsAnswer(bool answer) {
  if (const Ref<SceneObject> body = TryToGetChildRecursive("body"))
    body->GetOrAddComponent<CanvasGroup>()->interactable = answer;
}

Routine InRoomHUD::FollowInvisibility() {
  co_await WaitSeconds(kVisibilityDelay);
  // The semaphore is read after the wait, not before. If one window closes at 0 s and the next
  // opens at 0.05 s, the routine wakes at 0.1 s, finds the HUD still captured, and SetState(false)
  // changes nothing.
  SetState(invisibility_.IsReleased());
}

void InRoomHUD::SetState(bool show) {
  // An unchanged value must not restart the animation. SetVisibility writes the same flag, so
  // after it a SetState with that value plays nothing.
  if (std::exchange(is_visible_, show) != show) DoInvalidateVisibility();
}

void InRoomHUD::DoInvalidateVisibility() {
  animator_->SetBool("show", is_visible_);
  animator_->Play(is_visible_ ? "show" : "hide");
}

void InRoomHUD::DisableTouchesOnButtons() {
  // A filled list means that the buttons are already switched off. Calls do not nest: a single
  // EnableTouchesOnButtons undoes them all.
  if (!buttons_.empty()) return;
  for (const Ref<Button>& button : GetComponentsInChildren<Button>()) {
    if (!button->enabled()) continue;
    button->set_enabled(false);
    buttons_.push_back(button);
  }
}

void InRoomHUD::EnableTouchesOnButtons() {
  // Emptying the list lets DisableTouchesOnButtons work again. Buttons destroyed in the meantime
  // are skipped.
  for (const Link<Button>& button : std::exchange(buttons_, {})) {
    if (button) button->set_enabled(true);
  }
}

}  // namespace mochi
