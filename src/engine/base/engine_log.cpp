#include "engine/base/engine_log.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/exception.h"
#include "engine/base/immortal.h"
#include "engine/base/scope_exit.h"

namespace engine::EngineLog {
namespace {

struct State {
  std::recursive_mutex mutex;
  std::vector<std::function<void(const LogEntry&)>> hooks;
  LogType print_threshold = LogType::Info;
  bool in_hook = false;
  std::string (*stamp)() = nullptr;
};

// A line that comes ended has its stamp already; the others are stamped here.
void Print(const State& state, const LogEntry& entry) {
  constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: ", "assert: ", "exception: "};
  const bool ended = entry.text.ends_with('\n');
  const std::string line = fmt::format("{}{}{}{}{}", kPrefixes[static_cast<int>(entry.type)],
                                       !ended && state.stamp ? state.stamp() + ' ' : std::string(), entry.text,
                                       ended ? "" : "\n", entry.type > LogType::Error ? entry.stack_trace : "");
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Publish(const LogEntry& entry) {
  State& state = Immortal<State>();
  const std::scoped_lock lock(state.mutex);
  if (entry.type >= state.print_threshold) Print(state, entry);
  if (std::exchange(state.in_hook, true)) return;
  const ScopeExit leave([&] { state.in_hook = false; });
  for (const auto& hook : state.hooks) Guarded([&] { hook(entry); });
}

}  // namespace

// Only what crash reports carry is traced. The first trace that is given names reads the program's debug information
// and keeps it for the rest of the run (see docs/performance.md), which an error line, printed and reported without
// its trace, should not cost.
void Write(LogType type, std::string_view text) {
  Publish({type, text, type > LogType::Error ? StackTrace::Here().ToString() : ""});
}

void CurrentException() noexcept {
  try {
    throw;
  } catch (const Exception& exception) {
    Publish({LogType::Exception, exception.what(), exception.trace().ToString()});
  } catch (const std::exception& exception) {
    Write(LogType::Exception, fmt::format("{}: {}", TypeName(typeid(exception)), exception.what()));
  } catch (...) {
    Write(LogType::Exception, "Unknown exception");
  }
}

void AddHook(std::function<void(const LogEntry&)> hook) {
  State& state = Immortal<State>();
  const std::scoped_lock lock(state.mutex);
  state.hooks.push_back(std::move(hook));
}

void SetPrintThreshold(LogType type) {
  State& state = Immortal<State>();
  const std::scoped_lock lock(state.mutex);
  state.print_threshold = type;
}

void SetStamp(std::string (*stamp)()) {
  State& state = Immortal<State>();
  const std::scoped_lock lock(state.mutex);
  state.stamp = stamp;
}

}  // namespace engine::EngineLog
