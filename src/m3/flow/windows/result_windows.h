// The windows that follow a level: a win's coins, the choice after a loss, and the end of the levels.
#pragma once

#include "core/disposable.h"
#include "core/semaphore.h"
#include "m3/flow/levels/match_three_play_token.h"
#include "ui/window.h"

namespace mochi {

class SplashCloser;

// A first tap skips its entrance, and a second closes it. So does time.
class VictoryWindow : public ParameterWindow<MatchThreeReward> {
 public:
  static void Describe(Description<VictoryWindow>& d);

  bool NeedShowBackground() const override { return false; }
  bool CanBeClosedByBackground() const override { return false; }
  std::string_view WindowOpenSfx() const override { return "victory_show"; }
  std::string_view WindowCloseSfx() const override { return ""; }

  // For its clips.
  void ChargeMoney() { pending_handle_.Dispose(); }
  void ShowComplete() { show_complete_ = true; }

 private:
  void OnShow(MatchThreeReward reward) override;
  void OnStep() override;
  void OnDestroy() override { ChargeMoney(); }

  Link<SplashCloser> closer_;
  Disposable pending_handle_;  // Keeps the coins off the counters until they arrive.
  bool show_complete_ = false;
};

class LossWindow : public Window {
 public:
  using Choice = Callback<Ref<MatchThreePlayToken>>;

  static void Describe(Description<LossWindow>& d);

  void Show(const Ref<MatchThreePlayToken>& play_token, Choice on_replay, Choice on_continue);
  bool CanBeClosedByBackground() const override { return false; }

 private:
  void Choose(const Choice& choice);

  Ref<MatchThreePlayToken> play_token_;
  Choice on_replay_;
  Choice on_continue_;
};

class GameoverWindow : public ParameterlessWindow {
 public:
  int ZOrder() const override { return -10; }

 private:
  void OnShow() override;
  void OnHide() override { in_room_hud_invisibility_.Dispose(); }

  SemaphoreCapture in_room_hud_invisibility_;
};

}  // namespace mochi
