#include "core/log.h"

#include <ctime>
#include <mutex>

#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "engine/base/immortal.h"
#include "engine/scene/time.h"

namespace mochi::Log {
namespace {

// A long play logs without end: the history keeps the latest megabyte or two of lines, which is more than a crash
// report takes or a test shows of how a run ended.
constexpr size_t kHistoryBytes = 1 << 20;

struct History {
  std::mutex mutex;
  std::string text;
};

// Padded, so that the lines of a run sort by their stamps.
std::string Stamp() {
  using namespace std::chrono;
  const auto now = engine::Time::utc_now();
  const std::tm local = engine::Time::ToLocal(now);
  const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return ::fmt::format("{:02}:{:02}:{:02}.{:03}", local.tm_hour, local.tm_min, local.tm_sec, millisecond);
}

// Every printed line is stamped, the engine's own and those of the tools as much as the game's.
[[maybe_unused]] const bool kStamped = (engine::EngineLog::SetStamp(&Stamp), true);

std::string_view AddToHistory(std::string_view message) {
  auto& history = engine::Immortal<History>();
  const std::lock_guard lock(history.mutex);
  history.text += Stamp() + ' ';
  history.text += message;
  history.text += '\n';
  if (history.text.size() > 2 * kHistoryBytes) {
    history.text.erase(0, history.text.find('\n', history.text.size() - kHistoryBytes) + 1);
  }
  return message;
}

}  // namespace

void Info(std::string_view message) { engine::EngineLog::Info(AddToHistory(message)); }

void Warn(std::string_view message) { engine::EngineLog::Warning(AddToHistory(message)); }

void Error(std::string_view message) { engine::EngineLog::Error(AddToHistory(message)); }

void Fatal(std::string_view message) {
  Error(message);
  throw engine::Exception(std::string(message));
}

std::string GetHistory() {
  auto& history = engine::Immortal<History>();
  const std::lock_guard lock(history.mutex);
  return history.text;
}

}  // namespace mochi::Log
