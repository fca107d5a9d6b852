// Rewarded videos, with a pause after each reward. Reached as `G::engine->ads_service`.
#pragma once

#include "config/conf_ref.h"
#include "core/prelude.h"

namespace engine {
enum class VideoResult;
}

namespace mochi {

class ITimeService;
class Rewards;
struct ConfAds;

class IAdsService : public Object {
 public:
  virtual bool IsReady() const = 0;
  virtual void ShowAd() = 0;
  // To and from the saved blackboard.
  virtual void Save() const = 0;
  virtual void Load() = 0;
};

class AdsService : public IAdsService {
 public:
  static constexpr bool IS_TEST = false;

  AdsService(ConfRef<ConfAds> conf_ads, Ref<Rewards> rewards, Ref<ITimeService> time_service);

  bool IsReady() const override;
  void ShowAd() override;
  void Save() const override;
  void Load() override;

 private:
  void HandleShowResult(VideoResult result);
  void GrantReward();

  ConfRef<ConfAds> conf_ads_;
  Ref<Rewards> rewards_;
  Ref<ITimeService> time_service_;
  uint32_t ads_last_show_ts_ = 0;
};

}  // namespace mochi
