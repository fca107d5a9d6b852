/*
 * Watch takes the player from the offer to the video, and the reward window shows what the ads
 * service has granted.
 */
#include "economy/ads/tv_windows.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "economy/ads/ads_service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_WINDOW(TvShowWindow, "windows/tv_window/tv_show_window");
REGISTER_WINDOW(TvRewardWindow, "windows/tv_window/tv_reward_window");

void TvShowWindow::Describe(Description<TvShowWindow>& d) {
  d.Extends<Window>();
  d.Method("Watch", &TvShowWindow::Watch);
}

void TvShowWindow::Watch() {
  // The offer closes first, so it is not left open under the video or its result.
  Close();
  G::engine->ads_service->ShowAd();
  Analytics::Send("game.ads.ClickOnWatch");
}

void TvRewardWindow::Describe(Description<TvRewardWindow>& d) {
  d.Extends<Window>();
  d.Field("reward_icon", &TvRewardWindow::reward_icon_).Required();
  d.Field("reward_amount_field", &TvRewardWindow::reward_amount_field_).Required();
}

void TvRewardWindow::OnShow(ConfCountable conf_reward, Disposable pending_reward) {
  // The new hold is stored before the old one is released, so showing the window again leaks no
  // earlier hold.
  std::exchange(pending_reward_, std::move(pending_reward)).Dispose();
  reward_amount_field_->set_text(std::to_string(conf_reward.amount));
  // A proto_id of 0 leaves the icon as it was.
  if (conf_reward.proto_id != 0) UI::SetIcon(reward_icon_, conf_reward.proto_id);
}

}  // namespace mochi
