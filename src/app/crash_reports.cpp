// The part of G that hears of every exception, and reports one now and then to the server.
#include <thread>

#include "app/engine.h"
#include "app/g.h"
#include "app/settings.h"
#include "engine/services/http.h"
#include "engine/services/main_thread.h"
#include "engine/services/net_limits.h"
#include "engine/services/service.h"

namespace mochi {
namespace {

// Steps back from the end byte by byte, so the cut never splits a UTF-8 character. With a count of
// 2, "aéb" gives "éb", which is three bytes. A shorter text comes back whole.
std::string LastCharacters(std::string_view text, int count) {
  size_t start = text.size();
  while (start > 0 && count > 0) count -= (text[--start] & 0xC0) != 0x80;  // Only a character's first byte counts.
  return std::string(text.substr(start));
}

void HandleEngineLog(const std::string& log, const std::string& stack) {
  // Without an active G there is nothing to run the routine on, and the exception is only logged.
  if (G::self && G::self->is_active_and_enabled()) G::self->StartRoutine(G::self->SendFatalErrorToServer(log, stack));
  Log::Error("====== [EXCEPTION] ======");
  Log::Error("log: " + log);
  Log::Error("stack: " + stack);
  Log::Error("=========================");
}

}  // namespace

void G::SetupLogHandler() {
  static bool exception_handler_installed = false;
  // A second call leaves at once, as another hook would handle each exception twice.
  if (std::exchange(exception_handler_installed, true)) return;
  EngineLog::AddHook([main_thread = std::this_thread::get_id()](const LogEntry& entry) {
    if (entry.type != LogType::Exception) return;
    // The text and the stack are copied, because the handler may run after this hook has returned.
    const auto handle = std::bind_front(HandleEngineLog, std::string(entry.text), std::string(entry.stack_trace));
    // An exception may come from any thread, but the handler touches G and starts a routine, so it
    // is moved to the main thread.
    std::this_thread::get_id() == main_thread ? handle() : PostToMainThread(handle);
  });
}

void G::HandleException(const LogEntry& entry) {
  if (entry.type != LogType::Exception || !engine) return;
  if (const auto visualizer = engine->GetComponent<IDebugErrorVisualizer>()) {
    visualizer->ShowError(Format("{0}\n{1}", entry.text, entry.stack_trace));
  }
}

Routine G::SendFatalErrorToServer(std::string log, std::string stack) {
  static double last_server_fatal_log_stamp = 0;
  // One stamp serves all exceptions, whatever their text: those within the cooldown are not sent
  // later.
  if (Time::real_time() - last_server_fatal_log_stamp < REMOTE_ERROR_SEND_COOLDOWN_SEC) co_return;
  // Taken before the send, so that a failed report also uses up the cooldown and exceptions in a
  // burst do not each send one.
  last_server_fatal_log_stamp = Time::real_time();

  const HttpFields form = {
      {"ver", Settings::VERSION},
      {"uid", std::to_string(PLAYER_ID())},
      {"stack", log + "\n\n" + stack},
      {"history", LastCharacters(Log::GetHistory(), engine::NetLimits::kCrashReportLogCharacters)}};
  const auto report = Service<Http>().Send(HttpRequest::Form(Settings::URL_LOG_ERR(), form));
  co_await WaitUntil([&] { return report->is_done(); });
}

}  // namespace mochi
