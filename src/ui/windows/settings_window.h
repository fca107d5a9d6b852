// The player's settings, which in a level is also its pause. Changes apply at once, and the cross undoes them.
#pragma once

#include "ui/window.h"

namespace engine {
class Label;
class Slider;
class Toggle;
}  // namespace engine

namespace mochi {

class MatchThreePlayToken;

class SettingsWindow : public Window {
 public:
  static void Describe(Description<SettingsWindow>& d);

  void ShowFromRoom() { ShowFromM3(nullptr, nullptr, nullptr); }
  // The level is paused once the window has fully appeared, and resumed as it begins to hide.
  void ShowFromM3(Ref<MatchThreePlayToken> m3_token, Callback<bool> pause_callback, Callback<> quit_callback);

  int ZOrder() const override { return -20; }
  bool CanBeClosedByBackground() const override { return !m3_token_ || IsWindowStay(); }

 private:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override { StartRoutine(SetPaused(false)); }
  Routine SetPaused(bool paused);
  void Cancel();
  void QuitButtonHandler();

  Link<SceneObject> accept_button_;
  Link<SceneObject> continue_button_;
  Link<SceneObject> quit_button_;
  Link<Label> music_title_;
  Link<Slider> music_slider_;
  Link<Label> sfx_title_;
  Link<Slider> sfx_slider_;
  Link<Label> power_saving_mode_title_;
  Link<Toggle> performance_toggle_;
  Link<Label> title_bg_;
  Link<Label> tf_id_;

  float previous_music_volume_ = 0;
  float previous_sfx_volume_ = 0;
  bool previous_performance_mode_ = false;
  Ref<MatchThreePlayToken> m3_token_;
  Callback<bool> pause_callback_;
  Callback<> quit_callback_;
};

}  // namespace mochi
