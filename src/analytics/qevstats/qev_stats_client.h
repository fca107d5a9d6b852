// Delivers statistics records. One thread writes them to the event file, and another posts the rotated files to the
// first endpoint that takes them, so they outlast a restart and a time without network.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "analytics/qevstats/events_writer.h"
#include "analytics/qevstats/records.h"
#include "engine/services/net_limits.h"

namespace engine {
class Http;
}

namespace mochi::qevstats {

class QevStatsClient {
 public:
  using Duration = std::chrono::milliseconds;
  // Both are called on the client's threads.
  using Clock = std::function<int64_t()>;
  using LogFunc = std::function<void(const std::string&)>;

  struct Pace {
    Duration idle{500};
    Duration rotation{4000};
    Duration retry{4000};
    Duration paused{5000};
  };

  static constexpr char CLIENT_VERSION[] = "u2";
  static constexpr size_t MAX_EVENTS_IN_MEMORY = engine::NetLimits::kMostStatsEventsHeld;

  // `unixstamp` gives the seconds since 1970.
  QevStatsClient(engine::Http& http, Clock unixstamp) : http_(http), unixstamp_(std::move(unixstamp)) {}
  ~QevStatsClient() { stop(); }

  // A second call only replaces the key and the endpoints.
  void start(const std::filesystem::path& log_path, std::string api_key, std::vector<std::string> server_urls);
  // Never waits for the disk or the network.
  void on(std::unique_ptr<IStatsEvent> event);
  void pause() { is_paused_ = true; }
  void resume() { is_paused_ = false; }
  // Breaks off waits and requests, and leaves the queued records in the file for the next run.
  void stop();

  // Set these before the start.
  Pace pace;
  LogFunc log_func;

 private:
  using Pass = Duration (QevStatsClient::*)(std::stop_token);

  void repeat(std::stop_token stop, Pass pass);
  // Each gives the time to sleep before the next.
  Duration writePass(std::stop_token stop);
  Duration sendPass(std::stop_token stop);

  void writeQueued();
  void enqueueEncoded(std::string line);
  bool post(const std::string& body, const std::string& what, double timeout, std::stop_token stop);
  void debug(const std::string& message) const;

  engine::Http& http_;
  const Clock unixstamp_;
  std::atomic<bool> is_paused_ = false;
  std::optional<EventsWriter> ewriter_;

  std::mutex mutex_;  // For these four, and never held for longer than a copy.
  std::string api_key_;
  std::vector<std::string> server_urls_;
  std::deque<std::unique_ptr<IStatsEvent>> events_;
  std::deque<std::string> encoded_events_;  // Lines that the file refused.

  std::chrono::steady_clock::time_point last_rotation_;
  std::jthread th_write_;
  std::jthread th_send_;
};

}  // namespace mochi::qevstats
