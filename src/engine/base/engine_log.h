// The log under the game's own: standard error, and hooks that hear every line. Any thread may write.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class LogType { Info, Warning, Error, Assert, Exception };

struct LogEntry {
  LogType type;
  std::string_view text;
  std::string_view stack_trace;  // Of asserts and exceptions only.
};

namespace EngineLog {

void Write(LogType type, std::string_view text);
inline void Info(std::string_view text) { Write(LogType::Info, text); }
inline void Warning(std::string_view text) { Write(LogType::Warning, text); }
inline void Error(std::string_view text) { Write(LogType::Error, text); }

// Logs the exception being handled, with the trace of the place that made it.
void CurrentException() noexcept;

// A hook runs on the writer's thread and stays for good. It does not hear what a hook writes.
void AddHook(std::function<void(const LogEntry&)> hook);

// Lines below this type still reach the hooks, but not standard error.
void SetPrintThreshold(LogType type);

// What each printed line begins with, unless it comes ended and stamped: the game sets the time of day.
void SetStamp(std::string (*stamp)());

}  // namespace EngineLog

// Calls out to game code: an exception is logged, and the game goes on.
template <class Action>
void Guarded(Action&& action) noexcept {
  try {
    std::forward<Action>(action)();
  } catch (...) {
    EngineLog::CurrentException();
  }
}

}  // namespace engine
