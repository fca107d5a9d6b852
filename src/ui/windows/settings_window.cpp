/*
 * Lets the player change the music, the sound and the performance mode, each taking effect as its
 * control changes. OnInitialize notes the starting values and connects the controls; Cancel
 * applies those values again, while Accept and Continue just close. Inside a level the window is
 * opened by ShowFromM3, whose token decides in OnShow which buttons and title appear.
 */
#include "ui/windows/settings_window.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/player_prefs.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/label.h"
#include "m3/flow/levels/match_three_play_token.h"
#include "ui/sound/audio_assistant.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/support_windows.h"

namespace mochi {
namespace {

// Sends an event for a change made with the toggle. Cancel goes to the performance manager
// directly and sends none.
void ChangePerformanceMode(bool value) {
  G::engine->performance_manager->ChangePerformanceMode(value);
  Analytics::Send(value ? "game.settings.performance_mode_on" : "game.settings.performance_mode_off");
}

}  // namespace

REGISTER_WINDOW(SettingsWindow, "windows/settings/settings_window");

void SettingsWindow::Describe(Description<SettingsWindow>& d) {
  d.Extends<Window>();
  d.Field("accept_button", &SettingsWindow::accept_button_).Required();
  d.Field("continue_button", &SettingsWindow::continue_button_).Required();
  d.Field("quit_button", &SettingsWindow::quit_button_).Required();
  d.Field("music_title", &SettingsWindow::music_title_).Required();
  d.Field("music_slider", &SettingsWindow::music_slider_).Required();
  d.Field("sfx_title", &SettingsWindow::sfx_title_).Required();
  d.Field("sfx_slider", &SettingsWindow::sfx_slider_).Required();
  d.Field("power_saving_mode_title", &SettingsWindow::power_saving_mode_title_).Required();
  d.Field("performance_toggle", &SettingsWindow::performance_toggle_).Required();
  d.Field("title_bg", &SettingsWindow::title_bg_).Required();
  d.Field("tf_id", &SettingsWindow::tf_id_).Required();
}

// The token and callbacks must be in place before Show, because OnShow reads the token at once.
// Without a token the window takes its form for use outside a level.
void SettingsWindow::ShowFromM3(Ref<MatchThreePlayToken> m3_token, Callback<bool> pause_callback,
                                Callback<> quit_callback) {
  m3_token_ = std::move(m3_token);
  pause_callback_ = std::move(pause_callback);
  quit_callback_ = std::move(quit_callback);
  Show();
}

void SettingsWindow::OnInitialize() {
  music_title_->set_text(L::T("Music"));
  sfx_title_->set_text(L::T("Sound"));
  power_saving_mode_title_->set_text(L::T("Power saving mode"));
  tf_id_->set_text(L::T("id: {0}", G::PLAYER_ID()));

  // Read once, when the window is made, not at each show. As Close destroys the window, the next
  // one made after it notes the values of its own time.
  previous_music_volume_ = AudioAssistant::music_volume();
  previous_sfx_volume_ = AudioAssistant::sfx_volume();
  previous_performance_mode_ = G::engine->performance_manager->performance_mode();
  // Set silently and before the handlers are connected, since a starting value is no change by the
  // player and must not send the performance event.
  music_slider_->SetWithoutNotice(previous_music_volume_);
  sfx_slider_->SetWithoutNotice(previous_sfx_volume_);
  performance_toggle_->SetWithoutNotice(previous_performance_mode_);

  music_slider_->on_change.Subscribe(G::engine->sound, &AudioAssistant::ChangeMusicVolume);
  sfx_slider_->on_change.Subscribe(G::engine->sound, &AudioAssistant::ChangeSfxVolume);
  performance_toggle_->on_change.Subscribe(NoOwner(), &ChangePerformanceMode);
  ListenButtonEvent("Group", {NoOwner(), [] { G::windows->ShowWindow<CommunityWindow>(); }});
  ListenButtonEvent("Support", {NoOwner(), [] { G::windows->ShowWindow<ReportWindow>(); }});
  ListenButtonEvent("Close", {this, &SettingsWindow::Cancel});
  // Accept and Continue have nothing to save, as the controls have already applied their values.
  ListenButtonEvent("Accept", {this, &Window::Close});
  ListenButtonEvent("Continue", {this, &Window::Close});
  ListenButtonEvent("Quit", {this, &SettingsWindow::QuitButtonHandler});
}

void SettingsWindow::OnShow() {
  StartRoutine(SetPaused(true));
  const bool in_level = m3_token_.is_set();
  accept_button_->SetActive(!in_level);
  continue_button_->SetActive(in_level);
  quit_button_->SetActive(in_level);
  title_bg_->set_text(in_level ? MatchThreePlayTokenExtensions::GetLocalizedName(m3_token_) : L::T("Settings"));
}

// Waits for the opening animation to end, so the level gets its pause only when the window stands
// still.
Routine SettingsWindow::SetPaused(bool paused) {
  co_await WaitUntil([this] { return IsWindowStay(); });
  pause_callback_(paused);
}

// The controls have acted already, so cancelling means applying the noted values again. A tap on
// Close comes here too.
void SettingsWindow::Cancel() {
  G::engine->sound->ChangeMusicVolume(previous_music_volume_);
  G::engine->sound->ChangeSfxVolume(previous_sfx_volume_);
  G::engine->performance_manager->ChangePerformanceMode(previous_performance_mode_);
  Close();
}

void SettingsWindow::QuitButtonHandler() {
  // Moved into a local, so it no longer depends on the window after Close. The field is left
  // empty, so a second tap cannot run the same action again.
  const Callback<> quit = std::exchange(quit_callback_, nullptr);
  Close();
  quit();
}

}  // namespace mochi
