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

// The clock numbers in plain decimal: 09:05:03.007 is 9:5:3.7.
std::string Stamp() {
  using namespace std::chrono;
  const auto now = engine::Time::utc_now();
  const std::tm local = engine::Time::ToLocal(now);
  const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return ::fmt::format("{}:{}:{}.{}", local.tm_hour, local.tm_min, local.tm_sec, millisecond);
}

// The engine's own lines and those of the tools carry the same stamp as the game's.
[[maybe_unused]] const bool kStamped = (engine::EngineLog::SetStamp(&Stamp), true);

std::string MakeMsg(std::string_view message) {
  std::string line;
  line.reserve(64);
  line += Stamp();
  line += ' ';
  line += message;
  line += '\n';
  return line;
}

std::string MakeMsgAndAddToHistory(std::string_view message) {
  std::string line = MakeMsg(message);
  auto& history = engine::Immortal<History>();
  const std::lock_guard lock(history.mutex);
  history.text += line;
  if (history.text.size() > 2 * kHistoryBytes) {
    history.text.erase(0, history.text.find('\n', history.text.size() - kHistoryBytes) + 1);
  }
  return line;
}

}  // namespace

// The engine's log is given the stamped line as it went into the history, ended.
void Info(std::string_view message) { engine::EngineLog::Info(MakeMsgAndAddToHistory(message)); }

void Warn(std::string_view message) { engine::EngineLog::Warning(MakeMsgAndAddToHistory(message)); }

void Error(std::string_view message) { engine::EngineLog::Error(MakeMsgAndAddToHistory(message)); }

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
