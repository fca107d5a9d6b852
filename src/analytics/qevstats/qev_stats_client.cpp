#include "analytics/qevstats/qev_stats_client.h"

#include <fmt/format.h>

#include <condition_variable>
#include <random>

#include "engine/services/files.h"
#include "engine/services/http.h"

namespace mochi::qevstats {
namespace {

namespace Limits = engine::NetLimits;

void Sleep(std::stop_token stop, QevStatsClient::Duration duration) {
  std::mutex mutex;
  std::unique_lock lock(mutex);
  std::condition_variable_any().wait_for(lock, stop, duration, [] { return false; });
}

// Not from the game's random source, which belongs to the main thread and may be seeded.
std::string NewRequestId() {
  std::random_device random;
  return ::fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", random(), random() & 0xFFFF, random() & 0xFFFF,
                       random() & 0xFFFF, random() & 0xFFFF, random());
}

}  // namespace

void QevStatsClient::start(const std::filesystem::path& log_path, std::string api_key,
                           std::vector<std::string> server_urls) {
  {
    const std::lock_guard lock(mutex_);
    api_key_ = std::move(api_key);
    server_urls_ = std::move(server_urls);
  }
  if (th_write_.joinable()) return;
  ewriter_.emplace(log_path, Limits::kLargestStatsFile);
  last_rotation_ = std::chrono::steady_clock::now();
  th_write_ = std::jthread([this](std::stop_token stop) { repeat(stop, &QevStatsClient::writePass); });
  th_send_ = std::jthread([this](std::stop_token stop) { repeat(stop, &QevStatsClient::sendPass); });
}

void QevStatsClient::stop() {
  if (!th_write_.joinable()) return;
  th_send_ = {};
  th_write_ = {};
  writeQueued();
}

void QevStatsClient::on(std::unique_ptr<IStatsEvent> event) {
  // The server could not tell whose it is.
  if (!event || event->player_id.empty()) return;
  const std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

void QevStatsClient::repeat(std::stop_token stop, Pass pass) {
  while (!stop.stop_requested()) {
    try {
      Sleep(stop, is_paused_ ? pace.paused : (this->*pass)(stop));
    } catch (const std::exception& error) {
      fail(pass == &QevStatsClient::writePass ? "A pass of writing events" : "A pass of sending events", error.what());
      Sleep(stop, pace.retry);
    }
  }
}

QevStatsClient::Duration QevStatsClient::writePass(std::stop_token) {
  writeQueued();
  const auto now = std::chrono::steady_clock::now();
  if (now - last_rotation_ < pace.rotation) return pace.idle;
  last_rotation_ = now;
  ewriter_->rotate();
  return {};
}

void QevStatsClient::writeQueued() {
  std::unique_lock lock(mutex_);
  const auto events = std::exchange(events_, {});
  lock.unlock();

  Fields fields;
  std::string failure;
  int refused = 0;
  for (const auto& event : events) {
    event->getFields(fields, unixstamp_());
    std::string line = engine::UrlEncode(fields);
    if (Written written = ewriter_->write(line); !written) {
      if (refused++ == 0) failure = std::move(written.failure);
      enqueueEncoded(std::move(line));
    }
  }
  if (refused > 0) fail(::fmt::format("Keeping {} of {} events in their file", refused, events.size()), failure);
}

void QevStatsClient::enqueueEncoded(std::string line) {
  const std::lock_guard lock(mutex_);
  if (encoded_events_.size() < MAX_EVENTS_IN_MEMORY) encoded_events_.push_back(std::move(line));
}

QevStatsClient::Duration QevStatsClient::sendPass(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  auto lines = std::exchange(encoded_events_, {});
  lock.unlock();
  for (std::string& line : lines) {
    if (const std::string failure = post(line + ' ', Limits::kStatsLineSeconds, stop); !failure.empty()) {
      if (!stop.stop_requested()) fail("Sending an event", failure);
      enqueueEncoded(std::move(line));
    }
  }

  const std::optional<std::filesystem::path> file = ewriter_->getFileForSend();
  if (!file) return pace.idle;
  if (const std::string failure = post(engine::ReadWholeFile(*file), Limits::kStatsFileSeconds, stop);
      !failure.empty()) {
    // One broken off by the stop is no failure: the file waits for the next run.
    if (!stop.stop_requested()) fail("Sending the events of " + file->filename().string(), failure);
    return pace.retry;
  }
  engine::RemoveFile(*file);
  return {};
}

std::string QevStatsClient::post(const std::string& body, double timeout, std::stop_token stop) {
  std::unique_lock lock(mutex_);
  const std::string key = api_key_;
  const std::vector<std::string> urls = server_urls_;
  lock.unlock();

  const std::string request_id = NewRequestId();
  std::string failures;
  for (const std::string& url : urls) {
    if (stop.stop_requested()) return "stopped";
    const Fields query = {
        {"k", key}, {"t", std::to_string(unixstamp_())}, {"_v", CLIENT_VERSION}, {"ruid", request_id}};
    const engine::HttpResponse response =
        http_.SendAndWait({.url = url + '?' + engine::UrlEncode(query),
                           .method = engine::HttpMethod::Post,
                           .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                           .body = body,
                           .timeout = timeout},
                          stop);
    if (response.has_answer() && response.status == 200) return {};
    // Each endpoint without the query, which holds the key.
    std::string why = response.has_answer()    ? ::fmt::format("status {}", response.status)
                      : response.error.empty() ? std::string("no answer")
                                               : response.error;
    for (size_t at; !key.empty() && (at = why.find(key)) != std::string::npos;) why.replace(at, key.size(), "<key>");
    failures += ::fmt::format("{}{}: {}", failures.empty() ? "" : "; ", url, why);
  }
  return failures.empty() ? "no endpoint" : failures;
}

void QevStatsClient::fail(const std::string& what, const std::string& reason) const {
  log_(::fmt::format("Statistics: {} failed: {}", what, reason));
}

}  // namespace mochi::qevstats
