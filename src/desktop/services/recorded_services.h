// Notifications, analytics, attribution, the tracker and the social network, which only write down what they are told.
#pragma once

#include "desktop/services/local_record.h"
#include "engine/services/local_notifications.h"
#include "engine/services/measurement.h"
#include "engine/services/social_sdk.h"

namespace desktop {

class RecordedNotifications : public engine::LocalNotifications {
 public:
  int32_t Schedule(const engine::LocalNotification& notification) override;
  void Cancel(int32_t id) override;
  void ClearAll() override;

 private:
  int32_t last_id_ = 0;
};

class RecordedAnalytics : public engine::AnalyticsSdk {
 public:
  void TrackEvent(std::string_view name, const engine::EventValues& values) override;
};

class RecordedAttribution : public engine::AttributionSdk {
 public:
  void SetCustomerUserId(std::string_view id) override;
  void SetDeveloperKey(std::string_view key) override;
  void Start(std::string_view key) override;
  void TrackRichEvent(std::string_view name, const engine::EventValues& values) override;
};

class RecordedTracker : public engine::TrackerSdk {
 public:
  void Create(std::string_view key) override;
  void Initialize() override;
  void TrackEvent(std::string_view name) override;
  void TrackPurchase(const engine::StoreProduct& product) override;
  void Flush() override;
};

// Has no screens of its own, so it never hides the game. Every post succeeds.
class RecordedSocial : public engine::SocialSdk {
 public:
  bool is_initialized() const override { return initialized_; }
  void Initialize(std::function<void()> on_done, std::function<void(bool)> on_hide_game) override;
  void ActivateApp() override;
  void ShareLink(const engine::SharedLink& link, std::function<void(const engine::ShareResult&)> on_result) override;

 private:
  bool initialized_ = false;
};

}  // namespace desktop
