/*
 * Offers a rewarded video, grants its reward and starts the pause before the next one. IsReady
 * gates the offer, ShowAd starts the video, and the result comes back through HandleShowResult,
 * which reaches GrantReward when the video was finished. The time of the last reward is the state
 * behind the pause; Save and Load carry it through the blackboard.
 */
#include "economy/ads/ads_service.h"

#include "analytics/analytics.h"
#include "app/blackboard/memory.h"
#include "app/g.h"
#include "app/pendings/pending_stock.h"
#include "app/save/game_state.h"
#include "app/settings.h"
#include "config/billing.h"
#include "core/time_service.h"
#include "economy/ads/tv_windows.h"
#include "economy/rewards/rewards.h"
#include "engine/services/rewarded_video.h"
#include "engine/services/service.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/info_window.h"

namespace mochi {
namespace {

RewardedVideo& Videos() { return Service<RewardedVideo>(); }

}  // namespace

AdsService::AdsService(ConfRef<ConfAds> conf_ads, Ref<Rewards> rewards, Ref<ITimeService> time_service)
    : conf_ads_(std::move(conf_ads)), rewards_(std::move(rewards)), time_service_(std::move(time_service)) {
  if (Videos().is_supported()) Videos().Initialize(Settings::ADS_GAME_ID, IS_TEST);
}

// With a last reward at 1000 and a timeout of 300, this turns true from 1300 on, provided a video
// is loaded. ShowAd does not test the pause, so ask here first.
bool AdsService::IsReady() const {
  return Videos().is_supported() && time_service_->stamp() >= ads_last_show_ts_ + conf_ads_->timeout &&
         Videos().IsReady(conf_ads_->placement_id);
}

void AdsService::ShowAd() {
  if (!Videos().is_supported()) return;
  Videos().Show(conf_ads_->placement_id, [self = Ref(this)](VideoResult result) { self->HandleShowResult(result); });
}

void AdsService::HandleShowResult(VideoResult result) {
  switch (result) {
    case VideoResult::Failed:
      Log::Error("Failed to show reward video");
      // The player asked for it: a video that never came says so, in place of nothing.
      G::windows->ShowWindow<InfoWindow>(L::T("Error"), L::T("The video could not be shown. Try again later."),
                                         L::T("OK"));
      return Analytics::Send("game.ads.Failed");
    case VideoResult::Skipped: return Analytics::Send("game.ads.SkippedNoReward");
    case VideoResult::Finished: return GrantReward();
  }
  Error::Throw("Unexpected result in AdsService");
}

void AdsService::GrantReward() {
  const ConfCountable& reward = conf_ads_->reward;
  rewards_->Grant(reward);
  // Moves for a granted reward alone: a failed or skipped video starts no new pause.
  ads_last_show_ts_ = time_service_->stamp();
  GameState::MarkNeedSave();
  G::windows->ShowWindow<TvRewardWindow>(reward, Disposable(PendingStockUtil::Capture(reward)));
  Analytics::Send("game.ads.RewardGranted");
}

void AdsService::Save() const { G::pmemory->Set(EnvVars::ADS_LAST_SHOW_TS, ads_last_show_ts_); }

// A save without the entry gives 0, the same as never having been rewarded.
void AdsService::Load() { ads_last_show_ts_ = G::pmemory->GetOr(EnvVars::ADS_LAST_SHOW_TS, 0).u(); }

}  // namespace mochi
