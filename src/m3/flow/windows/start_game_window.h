// The window from which a level is started, and the level manager's door to its windows.
#pragma once

#include "m3/flow/levels/match_three.h"
#include "ui/window.h"

namespace mochi {

class M3Windows : public IM3Windows {
 public:
  void ShowPlayWindow(const Ref<MatchThreePlayToken>& token) override;
  void ShowLossWindow(const Ref<MatchThreePlayToken>& token,
                      Callback<Ref<MatchThreePlayToken>> on_confirmed_lost) override;
};

// Over the board, any way out but "Play" leaves the level.
class StartGameWindow : public Window {
 public:
  static void Describe(Description<StartGameWindow>& d);

  void Show(const Ref<MatchThreePlayToken>& play_token);
  int ZOrder() const override { return -10; }

 private:
  void OnHide() override;
  void OnPlay();
  void GoToM3();

  Ref<MatchThreePlayToken> play_token_;
  bool going_to_play_ = false;
};

}  // namespace mochi
