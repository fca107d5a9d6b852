/*
 * Moves records from the game's threads to the server in stages. Callers queue events under the
 * mutex, the writing thread encodes them into the event file and rotates it, and the sending
 * thread posts the oldest rotated file and deletes it once delivered. Lines that the file refuses
 * are held in memory and posted one by one. Both threads run the same loop, in which each pass
 * returns how long to sleep.
 */
#include "analytics/qevstats/qev_stats_client.h"

#include <fmt/format.h>

#include <condition_variable>
#include <random>

#include "engine/services/files.h"
#include "engine/services/http.h"

namespace mochi::qevstats {
namespace {

namespace Limits = engine::NetLimits;

// Nothing notifies this condition, and the predicate is false throughout, so a spurious wake-up
// does not end the wait. It ends on the timeout or at once on a stop request.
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
  // The threads run already, so the writer must not be replaced under them. The key and endpoints
  // set above are picked up by the next post.
  if (th_write_.joinable()) return;
  // The writer and the rotation time must be set before the threads start, because both are used
  // without the mutex.
  ewriter_.emplace(log_path, Limits::kLargestStatsFile);
  last_rotation_ = std::chrono::steady_clock::now();
  th_write_ = std::jthread([this](std::stop_token stop) { repeat(stop, &QevStatsClient::writePass); });
  th_send_ = std::jthread([this](std::stop_token stop) { repeat(stop, &QevStatsClient::sendPass); });
}

void QevStatsClient::stop() {
  if (!th_write_.joinable()) return;
  // Assigning an empty jthread requests a stop and joins the old thread. With both gone, the last
  // writeQueued has the writer to itself and catches events queued after the final pass.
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
      // While paused neither pass runs, so events gather in the queue until the game resumes.
      Sleep(stop, is_paused_ ? pace.paused : (this->*pass)(stop));
    } catch (const std::exception& error) {
      debug(std::string("Exception: ") + error.what());
      Sleep(stop, pace.retry);
    }
  }
}

QevStatsClient::Duration QevStatsClient::writePass(std::stop_token) {
  writeQueued();
  const auto now = std::chrono::steady_clock::now();
  // With the default pace the queue is written about every 500 ms and the file rotated about every
  // 4000 ms. After a rotation the zero delay starts the next pass at once.
  if (now - last_rotation_ < pace.rotation) return pace.idle;
  last_rotation_ = now;
  ewriter_->rotate();
  return {};
}

void QevStatsClient::writeQueued() {
  std::unique_lock lock(mutex_);
  // The queue is taken whole under the lock and encoded outside it, so callers of on() never wait
  // for the disk.
  const auto events = std::exchange(events_, {});
  lock.unlock();

  Fields fields;
  for (const auto& event : events) {
    event->getFields(fields, unixstamp_());
    std::string line = engine::UrlEncode(fields);
    if (!ewriter_->write(line)) enqueueEncoded(std::move(line));
  }
}

void QevStatsClient::enqueueEncoded(std::string line) {
  const std::lock_guard lock(mutex_);
  // When the limit is reached, further lines are dropped, which bounds memory while both disk and
  // network fail.
  if (encoded_events_.size() < MAX_EVENTS_IN_MEMORY) encoded_events_.push_back(std::move(line));
}

QevStatsClient::Duration QevStatsClient::sendPass(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  auto lines = std::exchange(encoded_events_, {});
  lock.unlock();
  for (std::string& line : lines) {
    // The added blank ends the line just as the event file does, so the body has the same form
    // either way.
    const bool sent = post(line + ' ', "Send to ", Limits::kStatsLineSeconds, stop);
    debug(sent ? "success" : "fail");
    if (!sent) enqueueEncoded(std::move(line));
  }

  const std::optional<std::filesystem::path> file = ewriter_->getFileForSend();
  if (!file) return pace.idle;
  // A file that no endpoint took stays in place, and is the oldest again after the retry delay.
  if (!post(engine::ReadWholeFile(*file), "Send file " + file->string() + " to ", Limits::kStatsFileSeconds, stop)) {
    debug("Failed send");
    return pace.retry;
  }
  engine::RemoveFile(*file);
  // No delay, so a backlog of files goes out one after another.
  return {};
}

bool QevStatsClient::post(const std::string& body, const std::string& what, double timeout, std::stop_token stop) {
  std::unique_lock lock(mutex_);
  const std::string key = api_key_;
  const std::vector<std::string> urls = server_urls_;
  lock.unlock();

  // The endpoints tried in one call all get the same id; a later retry of the same body gets a new
  // one.
  const std::string request_id = NewRequestId();
  for (const std::string& url : urls) {
    if (stop.stop_requested()) break;
    debug(what + url);  // Without the query, which holds the key.
    const Fields query = {
        {"k", key}, {"t", std::to_string(unixstamp_())}, {"_v", CLIENT_VERSION}, {"ruid", request_id}};
    const engine::HttpResponse response =
        http_.SendAndWait({.url = url + '?' + engine::UrlEncode(query),
                           .method = engine::HttpMethod::Post,
                           .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                           .body = body,
                           .timeout = timeout},
                          stop);
    // Any other status, like no answer at all, moves on to the next endpoint.
    if (response.has_answer() && response.status == 200) return true;
  }
  return false;
}

void QevStatsClient::debug(const std::string& message) const {
  if (log_func) log_func("[qevstats] " + message);
}

}  // namespace mochi::qevstats
