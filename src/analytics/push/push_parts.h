// What the notifier is made of: the way to the device, the stamps that outlast a run, and the texts.
// Moments are in seconds since 1970.
#pragma once

#include "config/outreach.h"
#include "core/prelude.h"

namespace mochi {

class IConfigReader;
class IPlayerPrefs;
class ITimeService;

class IPushSender : public Object {
 public:
  virtual void Init() = 0;
  virtual void Send(const std::string& text, int64_t fire_date) = 0;
  virtual void Clear() = 0;
};

class INotificationMemory : public Object {
 public:
  virtual bool HasActual(EnumPushNotificationType type) = 0;
  virtual void AddUnique(EnumPushNotificationType type, int64_t actual_until) = 0;
};

class IPushNotificationConfig : public Object {
 public:
  virtual std::string GetText(EnumPushNotificationType type) = 0;
};

class AndroidPushSender : public IPushSender {
 public:
  void Init() override;
  void Send(const std::string& text, int64_t fire_date) override;
  // Cancels all that it has sent in this run.
  void Clear() override;

 private:
  std::vector<int32_t> notifiactions_ids_;
};

class EmptyPushSender : public IPushSender {
 public:
  void Init() override {}
  void Send(const std::string& text, int64_t fire_date) override {}
  void Clear() override {}
};

// A preference for each type, named as the type.
class NotificationMemory : public INotificationMemory {
 public:
  NotificationMemory(Ref<ITimeService> clock, Ref<IPlayerPrefs> player_prefs);

  // Forgets a stamp that has passed.
  bool HasActual(EnumPushNotificationType type) override;
  void AddUnique(EnumPushNotificationType type, int64_t actual_until) override;

 private:
  Ref<ITimeService> clock_;
  Ref<IPlayerPrefs> player_prefs_;
};

class PushNotificationConfig : public IPushNotificationConfig {
 public:
  explicit PushNotificationConfig(Ref<IConfigReader> configs);

  // Any of the type's texts. Empty, with an error logged, when it has none.
  std::string GetText(EnumPushNotificationType type) override;

 private:
  Ref<IConfigReader> configs_;
};

}  // namespace mochi
