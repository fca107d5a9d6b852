/*
 * Chooses which window opens for a play token and carries the player from that window into the
 * level. "Play" closes the window, and only the after-close event starts the level, through
 * GoToM3Routine for a usual level and directly for a special one. The usual window remembers in
 * going_to_play_ whether it closes because of "Play", since OnHide runs on both ways out and
 * otherwise gives the start up. The booster buttons are built before the window is shown.
 */
#include "m3/flow/windows/start_game_window.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/stocks/stock_util.h"
#include "config/game_enums.h"
#include "config/store/extensible_configs.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "home/hud/in_room_hud.h"
#include "home/screen/current_pet.h"
#include "m3/core/level/level_profile.h"
#include "m3/flow/levels/match_three_hooks.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/buy_lives_window.h"
#include "m3/flow/windows/result_windows.h"
#include "m3/pieces/boosters/su_booster_button.h"
#include "pet/model/pet.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// Reached both when the window closes without "Play" and when GoToM3Routine finds that no level
// can start. Away from the board there is nothing to leave, so only the chosen boosters are
// cleared.
void AbandonStart() {
  if (Game::IsM3Screen()) G::game->StartToGoHome(EnumSwitchScreenType::M3_LOSS);
  SUBoosterButton::ClearBag();
}

// Runs on the engine, since the window that asked for it has already closed. The token is taken by
// value so that the routine keeps its own reference across the wait.
Routine GoToM3Routine(Ref<MatchThreePlayToken> token) {
  // ShowPlayWindow lets a token with no config through to a start window, so this case is answered
  // only here, after "Play".
  if (!token->config) {
    G::windows->ShowWindow<GameoverWindow>();
    co_return AbandonStart();
  }
  const Ref<Lives> lives = G::engine->m3->lives;
  if (!lives->CanPlayM3()) {
    G::windows->ShowWindow<BuyLivesWindow>(nullptr);
    co_await G::windows->WaitForWindowClose<BuyLivesWindow>();
  }
  // Asked again because the player may have closed the buying window without getting a life. With
  // a life from the start, both tests pass and nothing is waited for.
  if (!lives->CanPlayM3()) co_return AbandonStart();
  G::engine->m3->Play(token);
  // The profile is read without a test: the config is known to be set here, and ShowPlayWindow
  // turns away a token that has a config but no profile.
  TutorialManager::SendM3Analytics(token->profile->level);
  G::windows->CloseVisibleStack();
}

}  // namespace

REGISTER_COMPONENT(StartBoostersView);
REGISTER_WINDOW(StartGameWindow, "windows/start_game/start_game");
REGISTER_WINDOW(HardLevelStartGameWindow, "windows/start_game/hard_start_game");
REGISTER_WINDOW(StartSpecialGameWindow, "windows/start_game/start_special");

// A level of the table that the configs left out cannot be played, and is as good as none.
void M3Windows::ShowPlayWindow(const Ref<MatchThreePlayToken>& token) {
  if (token->config && !token->profile) {
    G::windows->ShowWindow<GameoverWindow>();
  } else if (token->IsLevelHard()) {
    G::windows->ShowWindow<HardLevelStartGameWindow>(token);
  } else {
    G::windows->ShowWindow<StartGameWindow>(token);
  }
}

void M3Windows::ShowLossWindow(const Ref<MatchThreePlayToken>& token,
                               Callback<Ref<MatchThreePlayToken>> on_confirmed_lost) {
  // A replay goes back through ShowPlayWindow, so it meets the same choice of window as a first
  // try. Continuing goes to the caller's callback instead.
  G::windows->ShowWindow<LossWindow>(token, LossWindow::Choice(this, &M3Windows::ShowPlayWindow), on_confirmed_lost);
}

void StartBoostersView::Describe(Description<StartBoostersView>& d) {
  d.Field("button_template", &StartBoostersView::button_template_).Required();
}

void StartBoostersView::Init() {
  // Show calls this each time, but buttons that were built once are kept. What is for sale or
  // owned is therefore looked at only while the list is still empty.
  if (!buttons_.empty()) return;
  for (const ConfPurchase& conf : MatchThreeHooks::GetStartBoosters()) {
    if (MatchThreeHooks::IsForSale(conf) || StockUtil::HaveAny(conf.proto_id)) AddBoosterButton(conf);
  }
}

void StartBoostersView::AddBoosterButton(const ConfPurchase& conf) {
  const auto button = AddChildTemplate<SUBoosterButton>(button_template_);
  const std::string id = Engine::conf().StrID(conf.proto_id);
  // Names the object after the last part of the id: "a/b/c" gives "c". Without a slash rfind
  // returns npos, and adding 1 wraps to 0, so the whole id is kept.
  button->owner().set_name(id.substr(id.rfind('/') + 1));
  button->SetBoosterId(id);
  buttons_.push_back(button);
}

void StartBoostersView::DisableSelection() {
  // Reaches only the buttons that exist by now, so it has to come after Init.
  for (const Link<SUBoosterButton>& booster : buttons_) booster->button->set_enabled(false);
}

// Equips the matching button and leaves the others as they are. An id without a button changes
// nothing.
void StartBoostersView::Select(uint32_t booster_id) {
  for (const Link<SUBoosterButton>& booster : buttons_) {
    if (booster->booster_id() == booster_id) booster->set_equiped(true);
  }
}

void StartGameWindow::Describe(Description<StartGameWindow>& d) {
  d.Extends<Window>();
  d.Field("boosters_view", &StartGameWindow::boosters_view_).Required();
  d.Field("btn_play_animation", &StartGameWindow::btn_play_animation_).Required();
  d.Field("btn_close", &StartGameWindow::btn_close_).Required();
  d.Field("animation_delay", &StartGameWindow::animation_delay_);
  d.Method("OnPlay", &StartGameWindow::OnPlay);
}

void StartGameWindow::Show(const Ref<MatchThreePlayToken>& play_token) {
  play_token_ = play_token;
  // Cleared at each showing. Left over from an earlier "Play", it would make OnHide skip
  // AbandonStart when the player backs out.
  going_to_play_ = false;
  boosters_view_->Init();
  Window::Show();
  SetChildText("panel/band/title", MatchThreePlayTokenExtensions::GetLocalizedName(play_token));
  SetChildText("panel/content/reward/money/tf", play_token->GetReward().total());
  StartRoutine(AnimatePlayButton());
}

void StartGameWindow::OnShow() { in_room_hud_invisibility_ = InRoomHUD::Hide(); }

void StartGameWindow::OnHide() {
  in_room_hud_invisibility_.Dispose();
  // Relies on OnPlay setting the flag before it calls Close. Otherwise a press on "Play" would
  // clear the boosters just chosen.
  if (!going_to_play_) AbandonStart();
}

void StartGameWindow::OnPlay() {
  going_to_play_ = true;
  if (const Ref<Pet> pet = CurrentPet()) pet->RestoreDressFromBackup();
  // Subscribed before Close, so that the event cannot pass unheard.
  on_after_close.Subscribe(this, &StartGameWindow::OnHideAfterPlayClicked);
  Close();
}

void StartGameWindow::OnHideAfterPlayClicked() {
  // Dropped first, or the next closing of this same window would start the level again, even
  // without "Play".
  on_after_close.UnsubscribeAll(this);
  G::engine->StartRoutine(GoToM3Routine(play_token_));
}

void StartGameWindow::DisableCloseFeature() {
  btn_close_->SetActive(false);
  disable_close_by_bg_ = true;
}

void StartGameWindow::RunPlayAnimation() {
  // Both the tutorial and AnimatePlayButton come here, so a clip that is already running is left
  // alone, not started over.
  if (!btn_play_animation_->is_playing()) btn_play_animation_->Play();
}

// The delay counts from the moment the window has come to rest, not from Show. Unless the
// description sets another value, the button moves 5 seconds after that.
Routine StartGameWindow::AnimatePlayButton() {
  co_await WaitUntil([this] { return IsWindowStay(); });
  co_await WaitSeconds(animation_delay_);
  RunPlayAnimation();
}

void StartSpecialGameWindow::Describe(Description<StartSpecialGameWindow>& d) {
  d.Extends<Window>();
  d.Method("OnPlay", &StartSpecialGameWindow::OnPlay);
}

void StartSpecialGameWindow::Show(const Ref<MatchThreePlayToken>& play_token) {
  play_token_ = play_token;
  Window::Show();
  const std::vector<uint32_t> unlocks = play_token->GetReward().unlocks;
  // Only the first unlocked item is drawn, however many there are. With none, the icon stays as it
  // was.
  if (!unlocks.empty()) StockUtil::DrawIcon(GetChild<Image>("panel/content/unlock/item"), unlocks.front());
}

void StartSpecialGameWindow::OnShow() { in_room_hud_invisibility_ = InRoomHUD::Hide(); }

// Needs no flag like going_to_play_, because this window's OnHide only gives the HUD back. Closing
// it without "Play" neither clears the boosters nor leaves the board.
void StartSpecialGameWindow::OnPlay() {
  on_after_close.Subscribe(this, &StartSpecialGameWindow::OnHideAfterPlayClicked);
  Close();
}

void StartSpecialGameWindow::OnHideAfterPlayClicked() {
  on_after_close.UnsubscribeAll(this);
  G::engine->m3->Play(play_token_);
  G::windows->CloseVisibleStack();
}

}  // namespace mochi
