// Notifications that call the player back, one at most of each type. Reached as `G::engine->push_notifier`.
// The device holds them only while the game is not in front.
#pragma once

#include "config/outreach.h"
#include "core/prelude.h"

namespace mochi {

class INotificationMemory;
class IPlayerPrefs;
class IPushNotificationConfig;
class IPushSender;
class ITimeService;

class IPushNotifier : public Object {
 public:
  // Until this has been called once, in any run, nothing is scheduled.
  virtual void Enable() = 0;
  // Ignored while one of its type is pending.
  virtual void ScheduleUnique(EnumPushNotificationType type, int32_t seconds) = 0;
  virtual void NotifierSender(bool pauseStatus) = 0;
};

class PushNotifier : public IPushNotifier {
 public:
  static constexpr std::string_view PROP_ALLOW_INIT = "PUSH_NOTIFICATIONS_CAN_BE_INITIALIZED";

  PushNotifier(Ref<IPushSender> sender, Ref<IPlayerPrefs> player_prefs, Ref<IPushNotificationConfig> config,
               Ref<ITimeService> clock, Ref<INotificationMemory> memory);

  void Enable() override;
  void ScheduleUnique(EnumPushNotificationType type, int32_t seconds) override;
  void NotifierSender(bool pauseStatus) override;

 private:
  struct Notification {
    std::string text;
    int64_t moment;
  };

  void Init();

  Ref<IPushSender> sender_;
  Ref<IPlayerPrefs> player_prefs_;
  Ref<IPushNotificationConfig> config_;
  Ref<ITimeService> clock_;
  Ref<INotificationMemory> memory_;
  bool initialized_ = false;
  std::vector<Notification> list_of_notifications_;  // Of this run only.
};

}  // namespace mochi
