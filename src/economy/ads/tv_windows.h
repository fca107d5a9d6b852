// The television's offer of a video, and its thanks for one that was watched.
#pragma once

#include "config/conf_base.h"
#include "core/disposable.h"
#include "ui/window.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace mochi {

class TvShowWindow : public ParameterlessWindow {
 public:
  static void Describe(Description<TvShowWindow>& d);

  void Watch();
};

// The reward is granted already. The hold keeps it off the counters until the window hides.
class TvRewardWindow : public ParameterWindow<ConfCountable, Disposable> {
 public:
  static void Describe(Description<TvRewardWindow>& d);

 private:
  using ParameterWindow::OnShow;
  void OnShow(ConfCountable conf_reward, Disposable pending_reward) override;
  void OnHide() override { pending_reward_.Dispose(); }

  Link<Image> reward_icon_;
  Link<Label> reward_amount_field_;
  Disposable pending_reward_;
};

}  // namespace mochi
