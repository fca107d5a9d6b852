#include "engine/base/engine_log.h"

#include <gmock/gmock.h>

#include <mutex>

#include "engine/base/exception.h"
#include "support/log_capture.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Hooks stay for good, so this one hears only while a test listens.
std::map<LogType, std::string>* heard = nullptr;

void Listen(std::map<LogType, std::string>& traces) {
  static std::once_flag added;
  std::call_once(added, [] {
    EngineLog::AddHook([](const LogEntry& entry) {
      if (heard) (*heard)[entry.type] = entry.stack_trace;
    });
  });
  heard = &traces;
}

// A trace costs the program's debug information the first time, and only crash reports carry one.
TEST(EngineLog, OnlyAssertsAndExceptionsAreTraced) {
  std::map<LogType, std::string> traces;
  const test::LogCapture log;
  Listen(traces);
  EngineLog::Warning("warning");
  EngineLog::Error("error");
  EngineLog::Write(LogType::Assert, "assert");
  try {
    throw Exception("exception");
  } catch (...) {
    EngineLog::CurrentException();
  }
  heard = nullptr;
  EXPECT_THAT(traces[LogType::Warning], IsEmpty());
  EXPECT_THAT(traces[LogType::Error], IsEmpty());
  EXPECT_THAT(traces[LogType::Assert], HasSubstr("engine_log_test.cpp"));
  EXPECT_THAT(traces[LogType::Exception], HasSubstr("engine_log_test.cpp"));
}

}  // namespace
}  // namespace engine
