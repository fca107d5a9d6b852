// The windows from which a level is started, and the level manager's door to its windows.
#pragma once

#include "core/semaphore.h"
#include "m3/flow/levels/match_three.h"
#include "ui/window.h"

namespace engine {
class ClipPlayer;
}

namespace mochi {

class SUBoosterButton;

class M3Windows : public IM3Windows {
 public:
  void ShowPlayWindow(const Ref<MatchThreePlayToken>& token) override;
  void ShowLossWindow(const Ref<MatchThreePlayToken>& token,
                      Callback<Ref<MatchThreePlayToken>> on_confirmed_lost) override;
};

// A button for each of the store's start boosters. One that has no price shows only while the player owns it.
class StartBoostersView : public View {
 public:
  static void Describe(Description<StartBoostersView>& d);

  void Init();
  void DisableSelection();
  void Select(uint32_t booster_id);

 private:
  void AddBoosterButton(const ConfPurchase& conf);

  Ref<Template> button_template_;
  std::vector<Link<SUBoosterButton>> buttons_;
};

// Any way out but "Play" forgets the chosen boosters and, over the board, leaves the level.
class StartGameWindow : public Window {
 public:
  static void Describe(Description<StartGameWindow>& d);

  void Show(const Ref<MatchThreePlayToken>& play_token);

  // For the tutorial. After the first, "Play" is the only way out.
  void DisableCloseFeature();
  void RunPlayAnimation();
  void SelectBooster(uint32_t booster_id) { boosters_view_->Select(booster_id); }
  void DisableBoosterSelection() { boosters_view_->DisableSelection(); }

  int ZOrder() const override { return -10; }
  bool CanBeClosedByBackground() const override { return Window::CanBeClosedByBackground() && !disable_close_by_bg_; }

 private:
  void OnShow() override;
  void OnHide() override;
  void OnPlay();
  void OnHideAfterPlayClicked();
  Routine AnimatePlayButton();

  Link<StartBoostersView> boosters_view_;
  Link<ClipPlayer> btn_play_animation_;
  Link<SceneObject> btn_close_;
  float animation_delay_ = 5;
  bool disable_close_by_bg_ = false;
  Ref<MatchThreePlayToken> play_token_;
  bool going_to_play_ = false;
  SemaphoreCapture in_room_hud_invisibility_;
};

class HardLevelStartGameWindow : public StartGameWindow {};

// Starts a level that unlocks an item. It checks for no life.
class StartSpecialGameWindow : public Window {
 public:
  static void Describe(Description<StartSpecialGameWindow>& d);

  void Show(const Ref<MatchThreePlayToken>& play_token);
  int ZOrder() const override { return -10; }

 private:
  void OnShow() override;
  void OnHide() override { in_room_hud_invisibility_.Dispose(); }
  void OnPlay();
  void OnHideAfterPlayClicked();

  Ref<MatchThreePlayToken> play_token_;
  SemaphoreCapture in_room_hud_invisibility_;
};

}  // namespace mochi
