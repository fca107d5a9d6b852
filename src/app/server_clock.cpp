/*
 * Keeps the server's time as an offset in whole seconds from the uptime clock, set from a given
 * stamp or from the Date header of a web answer. SyncNTP ends each path through one callback, with
 * an error or the offset.
 */
#include "app/server_clock.h"

#include <fmt/chrono.h>

#include <iomanip>
#include <sstream>

#include "app/rpc/failed_exchanges.h"
#include "app/settings.h"
#include "engine/base/engine_log.h"
#include "engine/services/http.h"
#include "engine/services/service.h"

namespace mochi {
namespace {

std::optional<double> ParseHttpDate(const std::string& text) {
  std::istringstream stream(text);
  // The names of days and months in the header are English, whatever the global locale.
  stream.imbue(std::locale::classic());
  std::tm date{};
  std::string zone;
  // The format's last space eats the blank before the zone. A failed parse also makes getline
  // fail, so both give nullopt.
  stream >> std::get_time(&date, "%a, %d %b %Y %H:%M:%S ");
  if (!std::getline(stream, zone) || zone != "GMT") return std::nullopt;
  // Reads the fields as UTC; mktime would apply the device's time zone.
  return static_cast<double>(timegm(&date));
}

}  // namespace

Ref<Ticklane> Ticklane::Instance() {
  Link<Ticklane>& instance = Immortal<Link<Ticklane>>();
  if (!instance) instance = SceneObject::Create("TicklaneSingleton")->AddComponent<Ticklane>();
  return instance;
}

void Ticklane::SetServerStamp(double stamp) {
  EngineLog::Info(::fmt::format("Remote time: {:%F %T}", ::fmt::gmtime(ToInt<std::time_t>(stamp))));
  ntp_time_offset_ = ToInt<int32_t>(stamp - Uptime());
}

std::chrono::sys_seconds Ticklane::Now() const {
  return std::chrono::sys_seconds(std::chrono::seconds(ToInt<int64_t>(TimeStamp())));
}

Routine Ticklane::SyncNTP(SyncCb cb, bool clear_existing_offset) {
  // Once cleared, the offset stays empty if the sync fails; otherwise a failure leaves the earlier
  // one in force.
  if (clear_existing_offset) ntp_time_offset_.reset();
  const float first = Random::Float(0, 1);
  const float second = Random::Float(0, 1);
  // The random query keeps a cache from answering with an old date.
  const std::string uncached_url = Format("{0}?t={1:F7}{2:F7}", Settings::TIME_SERVER(), first, second);
  const double sent_at = Time::real_time();
  const auto request = Service<Http>().Send({.url = uncached_url});
  co_await WaitUntil([&] { return request->is_done(); });

  // Logged as every failed exchange is, and then told.
  const auto end = [&](const std::string& error, double offset) {
    Immortal<FailedExchanges>().Note("The time from the web", error);
    cb(error, offset);
  };
  const HttpResponse& response = request->response();
  if (!response.has_answer()) co_return end(response.error, -1);
  if (!response.is_success()) co_return end(Format("{0} {1}", response.status, response.status_message), -1);
  const auto date = response.Header("DATE");
  if (!date) co_return end("Bad headers", -1);
  EngineLog::Info("Remote server date: " + engine::ForLog(*date));
  const auto stamp = ParseHttpDate(*date);
  if (!stamp) co_return end("Bad date format", -1);
  // Adds half the round trip for the answer's way back: 0.8 seconds in all adds 0.4.
  SetServerStamp(*stamp + (Time::real_time() - sent_at) / 2);
  end("", *ntp_time_offset_);
}

}  // namespace mochi
