// The counters and buttons over the room. Each room screen builds a new one.
#pragma once

#include "core/semaphore.h"
#include "ui/view.h"

namespace engine {
class Animator;
}

namespace mochi {

class DressButton;
class HomeButton;
class HudStateApplier;
class LivesView;
class PlayButton;
class SpecialOfferHudLabel;
class StockView;

class InRoomHUD : public View {
 public:
  static void Describe(Description<InRoomHUD>& d);

  // Unset away from home.
  static Ref<InRoomHUD> GetHUD();
  // It stays hidden until every capture is disposed. A capture made while there is no HUD holds nothing.
  [[nodiscard]] static SemaphoreCapture Hide();
  // Throws when there is no HUD.
  static void InvalidateVisibility();

  void DoInvalidateVisibility();
  void SetState(bool show);
  // Leaves the animator alone.
  void SetVisibility(bool visible) { is_visible_ = visible; }
  bool IsVisible() const { return is_visible_; }

  // The pair leaves off a button that somebody else had switched off.
  void DisableTouchesOnButtons();
  void EnableTouchesOnButtons();

  Ref<HomeButton> GetHomeButton() const { return home_button_; }
  Ref<DressButton> GetDressButton() const { return dress_button_; }
  Ref<LivesView> GetLivesView() const { return lives_view_; }
  Ref<StockView> GetMoneyView() const { return money_view_; }
  Ref<StockView> GetDiamondView() const { return diamond_view_; }
  Ref<SceneObject> GetTopButtons() const { return top_buttons_; }
  Ref<SceneObject> GetLeftButtons() const { return left_buttons_; }
  Ref<SceneObject> GetRightButtons() const { return right_buttons_; }
  Ref<PlayButton> GetPlayButton() const { return play_button_; }
  Ref<Button> GetQuestButton() const { return quest_button_; }
  Ref<Button> GetShareButton() const { return share_button_; }
  Ref<Button> GetPhotoStudioButton() const { return photo_studio_button_; }
  Ref<Button> GetFindMochiButton() const { return find_mochi_button_; }
  Ref<Button> GetSettingsButton() const { return settings_button_; }

  Link<SpecialOfferHudLabel> special_offer_hud_label;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  void OnInvisibilityChanged();
  // Of its own parts, which still block the pointer when they do not.
  void SetButtonsAnswer(bool answer);
  Routine FollowInvisibility();

  Link<Animator> animator_;
  bool is_visible_ = true;
  Semaphore invisibility_;
  Link<HomeButton> home_button_;
  Link<DressButton> dress_button_;
  Link<LivesView> lives_view_;
  Link<StockView> money_view_;
  Link<StockView> diamond_view_;
  Link<SceneObject> top_buttons_;
  Link<SceneObject> left_buttons_;
  Link<SceneObject> right_buttons_;
  Link<PlayButton> play_button_;
  Link<Button> quest_button_;
  Link<Button> find_mochi_button_;
  Link<Button> share_button_;
  Link<Button> photo_studio_button_;
  Link<Button> settings_button_;
  std::vector<Link<Button>> buttons_;  // Those that DisableTouchesOnButtons has switched off.
  Link<HudStateApplier> hud_state_applier_;
};

}  // namespace mochi
