/*
 * Implements the notifier's three helpers: one talks to the device's notification service, one
 * stores in the preferences until when each type is pending, and one picks a text from the
 * configuration. They share no state.
 */
#include "analytics/push/push_parts.h"

#include "app/player_prefs.h"
#include "config/store/config_reader.h"
#include "core/time_service.h"
#include "core/waits.h"
#include "engine/services/local_notifications.h"
#include "engine/services/service.h"
#include "ui/text/l.h"

namespace mochi {

void AndroidPushSender::Init() { Service<LocalNotifications>().ClearAll(); }

void AndroidPushSender::Send(const std::string& text, int64_t fire_date) {
  // The service takes a delay, not a moment: a fire date of 1000 sent at second 940 becomes 60.
  // The returned id is kept so that Clear can cancel this very notification.
  notifiactions_ids_.push_back(
      Service<LocalNotifications>().Schedule({.delay_seconds = static_cast<double>(fire_date) - Time::utc_seconds(),
                                              .title = L::T("Meow"),
                                              .message = text,
                                              .large_icon = "app_icon"}));
}

void AndroidPushSender::Clear() {
  LocalNotifications& device = Service<LocalNotifications>();
  device.ClearAll();
  for (const int32_t id : notifiactions_ids_) device.Cancel(id);
}

NotificationMemory::NotificationMemory(Ref<ITimeService> clock, Ref<IPlayerPrefs> player_prefs)
    : clock_(std::move(clock)), player_prefs_(std::move(player_prefs)) {}

bool NotificationMemory::HasActual(EnumPushNotificationType type) {
  // The preference is a signed 32-bit number, so AddUnique's cast is undone here. The moment
  // 2200000000 is stored as -2094967296 and read back as 2200000000. A 0 counts as no stamp.
  const auto stamp = static_cast<uint32_t>(player_prefs_->GetInt(EnumName(type)));
  if (stamp > clock_->stamp()) return true;
  if (stamp != 0) player_prefs_->Forget(EnumName(type));
  return false;
}

void NotificationMemory::AddUnique(EnumPushNotificationType type, int64_t actual_until) {
  player_prefs_->SetInt(EnumName(type), static_cast<int32_t>(actual_until));
}

PushNotificationConfig::PushNotificationConfig(Ref<IConfigReader> configs) : configs_(std::move(configs)) {}

std::string PushNotificationConfig::GetText(EnumPushNotificationType type) {
  const auto config = configs_->Get<ConfPushNotifications>("@config/push_notifications");
  // The first entry of the type decides; a later one with the same type is not looked at.
  const auto found = std::ranges::find(config->texts, type, &ConfPushNotificationTexts::type);
  const bool is_listed = found != config->texts.end();
  if (is_listed && !found->texts.empty()) return Utils::GetRandom(found->texts).str();
  Log::Errorf("{0} push notification texts for type {1}", is_listed ? "Empty" : "No", EnumName(type));
  return "";
}

}  // namespace mochi
