/*
 * Keeps this run's notifications in a list, hands them to the sender when the game pauses and
 * clears them from the device when it returns. ScheduleUnique starts the sender on first need,
 * provided a stored preference allows it, and the memory turns down a type that is still pending.
 */
#include "analytics/push/push_notifier.h"

#include "analytics/push/push_parts.h"
#include "app/player_prefs.h"
#include "core/time_service.h"

namespace mochi {

PushNotifier::PushNotifier(Ref<IPushSender> sender, Ref<IPlayerPrefs> player_prefs, Ref<IPushNotificationConfig> config,
                           Ref<ITimeService> clock, Ref<INotificationMemory> memory)
    : sender_(std::move(sender)),
      player_prefs_(std::move(player_prefs)),
      config_(std::move(config)),
      clock_(std::move(clock)),
      memory_(std::move(memory)) {}

void PushNotifier::Enable() {
  if (initialized_) return;
  player_prefs_->SetInt(PROP_ALLOW_INIT, 1);
  Init();
}

void PushNotifier::Init() {
  if (initialized_ || player_prefs_->GetInt(PROP_ALLOW_INIT) <= 0) return;
  sender_->Init();
  initialized_ = true;
}

void PushNotifier::ScheduleUnique(EnumPushNotificationType type, int32_t seconds) {
  Init();
  if (!initialized_ || memory_->HasActual(type)) return;
  const int64_t moment = int64_t{clock_->stamp()} + seconds;
  list_of_notifications_.push_back({config_->GetText(type), moment});
  memory_->AddUnique(type, moment);
}

void PushNotifier::NotifierSender(bool pauseStatus) {
  if (!pauseStatus) return sender_->Clear();
  // Entries due now or earlier are dropped, so each one sent lies ahead of the clock. The rest
  // stay listed, since Clear empties only the device and the next pause must send them again.
  std::erase_if(list_of_notifications_, [&](const Notification& entry) { return entry.moment <= clock_->stamp(); });
  for (const Notification& entry : list_of_notifications_) sender_->Send(entry.text, entry.moment);
}

}  // namespace mochi
