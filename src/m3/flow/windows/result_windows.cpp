/*
 * Shows how a level ended and passes on the player's answer. The victory window takes a first tap
 * as a wish to skip ahead and a later one as leave to close, while the loss window closes and
 * hands its token to the callback chosen.
 */
#include "m3/flow/windows/result_windows.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/pendings/pending_stock.h"
#include "config/game_settings.h"
#include "engine/animation/animator.h"
#include "home/hud/in_room_hud.h"
#include "ui/windows/splash_closer.h"

namespace mochi {

REGISTER_WINDOW(VictoryWindow, "windows/victory/victory_window");
REGISTER_WINDOW(LossWindow, "windows/loss/loss_window");
REGISTER_WINDOW(GameoverWindow, "windows/gameover_window/gameover_window");

void VictoryWindow::Describe(Description<VictoryWindow>& d) {
  d.Extends<Window>();
  d.Field("closer", &VictoryWindow::closer_).Required();
  d.Method("ChargeMoney", &VictoryWindow::ChargeMoney);
  d.Method("ShowComplete", &VictoryWindow::ShowComplete);
}

void VictoryWindow::OnShow(MatchThreeReward reward) {
  SetChildText("view/reward/tf", reward.total());
  pending_handle_ = PendingStockUtil::Capture(G::engine->settings->money, reward.total());
}

void VictoryWindow::OnStep() {
  if (is_closed() || !PlayerTapped()) return;
  // The exchange reads the old flag and sets it in one go. A tap that finds it false jumps to
  // "stay", and a tap that finds it true closes the window.
  if (std::exchange(show_complete_, true)) return closer_->ManualClose();
  animator->Play("stay");
}

void LossWindow::Describe(Description<LossWindow>& d) {
  d.Extends<Window>();
  // The callback is looked up at the click, so it is the one from the latest Show.
  d.Method("OnClickReplay", [](LossWindow& self) { self.Choose(self.on_replay_); });
  d.Method("OnClickContinue", [](LossWindow& self) { self.Choose(self.on_continue_); });
}

void LossWindow::Show(const Ref<MatchThreePlayToken>& play_token, Choice on_replay, Choice on_continue) {
  play_token_ = play_token;
  on_replay_ = std::move(on_replay);
  on_continue_ = std::move(on_continue);
  Window::Show();
  SetChildText("panel/band/title", MatchThreePlayTokenExtensions::GetLocalizedName(play_token));
}

void LossWindow::Choose(const Choice& choice) {
  Close();
  // The token is read after Close, so it has to survive the closing. Clearing it on hide would
  // hand the callback a null one.
  choice(play_token_);
}

// The result of Hide is kept in a member, so it outlasts this call.
void GameoverWindow::OnShow() { in_room_hud_invisibility_ = InRoomHUD::Hide(); }

}  // namespace mochi
