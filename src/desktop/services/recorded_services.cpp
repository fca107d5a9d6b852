/*
 * Turns calls to services into entries of the LocalRecord service, through the one helper Record.
 * An entry is a dotted name, at times followed by a subject, with optional key and value pairs.
 * Apart from that record, the classes keep only the last notification id and the social network's
 * initialized flag. The social calls that take callbacks record first and answer through
 * PostToMainThread.
 */
#include "desktop/services/recorded_services.h"

#include <fmt/format.h>

#include "engine/base/engine_log.h"
#include "engine/services/main_thread.h"
#include "engine/services/service.h"

namespace desktop {
namespace {

using namespace engine;

// Without a subject the name stands alone, with no trailing space: Cancel(3) gives
// "notifications.cancel 3", ClearAll() just "notifications.clear".
void Record(std::string_view what, std::string_view subject = {}, const EventValues& values = {}) {
  Service<LocalRecord>().Add(subject.empty() ? std::string(what) : fmt::format("{} {}", what, subject), values);
}

}  // namespace

int32_t RecordedNotifications::Schedule(const LocalNotification& notification) {
  // Raised before use, so the first id is 1, and the recorded id is the one returned.
  Record("notifications.schedule", std::to_string(++last_id_),
         {{"delay", fmt::format("{:.0f}", notification.delay_seconds)},
          {"title", notification.title},
          {"message", notification.message}});
  return last_id_;
}
void RecordedNotifications::Cancel(int32_t id) { Record("notifications.cancel", std::to_string(id)); }
void RecordedNotifications::ClearAll() { Record("notifications.clear"); }

void RecordedAnalytics::TrackEvent(std::string_view name, const EventValues& values) {
  // The caller's values are const, so player_id is taken out of a copy.
  EventValues harmless = values;
  std::erase_if(harmless, [](const auto& value) { return value.first == "player_id"; });
  Record("analytics.event", name, harmless);
}

// The id stays out of the record, as do the keys below.
void RecordedAttribution::SetCustomerUserId(std::string_view id) { Record("attribution.user"); }
void RecordedAttribution::SetDeveloperKey(std::string_view key) { Record("attribution.key"); }
void RecordedAttribution::Start(std::string_view key) { Record("attribution.start"); }
void RecordedAttribution::TrackRichEvent(std::string_view name, const EventValues& values) {
  Record("attribution.event", name, values);
}

void RecordedTracker::Create(std::string_view key) { Record("tracker.create"); }
void RecordedTracker::Initialize() { Record("tracker.initialize"); }
void RecordedTracker::TrackEvent(std::string_view name) { Record("tracker.event", name); }
void RecordedTracker::TrackPurchase(const StoreProduct& product) {
  Record("tracker.purchase", product.id, {{"price", product.localized_price}, {"transaction", product.transaction_id}});
}
void RecordedTracker::Flush() { Record("tracker.flush"); }

void RecordedSocial::Initialize(std::function<void()> on_done, std::function<void(bool)> on_hide_game) {
  Record("social.initialize");
  // is_initialized() stays false until this task runs. The flag is set before on_done, so that a
  // callback that asks sees true.
  PostToMainThread([this, on_done = std::move(on_done)] {
    initialized_ = true;
    if (on_done) on_done();
  });
}

void RecordedSocial::ActivateApp() { Record("social.activate"); }

void RecordedSocial::ShareLink(const SharedLink& link, std::function<void(const ShareResult&)> on_result) {
  Record("social.share", link.url);
  PostToMainThread([on_result = std::move(on_result)] { on_result({.raw = R"({"posted":true})"}); });
}

}  // namespace desktop
