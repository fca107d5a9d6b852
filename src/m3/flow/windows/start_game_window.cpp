#include "m3/flow/windows/start_game_window.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/game_enums.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/result_windows.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

void LeaveTheBoard() {
  if (Game::IsM3Screen()) G::game->StartToGoHome(EnumSwitchScreenType::M3_LOSS);
}

}  // namespace

REGISTER_WINDOW(StartGameWindow, "windows/start_game/start_game");

void M3Windows::ShowPlayWindow(const Ref<MatchThreePlayToken>& token) {
  G::windows->ShowWindow<StartGameWindow>(token);
}

void M3Windows::ShowLossWindow(const Ref<MatchThreePlayToken>& token,
                               Callback<Ref<MatchThreePlayToken>> on_confirmed_lost) {
  G::windows->ShowWindow<LossWindow>(token, LossWindow::Choice(this, &M3Windows::ShowPlayWindow), on_confirmed_lost);
}

void StartGameWindow::Describe(Description<StartGameWindow>& d) {
  d.Extends<Window>();
  d.Method("OnPlay", &StartGameWindow::OnPlay);
}

void StartGameWindow::Show(const Ref<MatchThreePlayToken>& play_token) {
  play_token_ = play_token;
  going_to_play_ = false;
  Window::Show();
  SetChildText("panel/band/title", MatchThreePlayTokenExtensions::GetLocalizedName(play_token));
  SetChildText("panel/content/reward/tf", play_token->GetReward().total());
}

void StartGameWindow::OnPlay() {
  going_to_play_ = true;
  on_after_close.Subscribe(this, &StartGameWindow::GoToM3);
  Close();
}

void StartGameWindow::GoToM3() {
  if (!G::engine->m3->lives->CanPlayM3()) return LeaveTheBoard();
  G::engine->m3->Play(play_token_);
}

void StartGameWindow::OnHide() {
  if (!going_to_play_) LeaveTheBoard();
}

}  // namespace mochi
