// The game's log. Each line is stamped, kept in a history for crash reports, and passed to the engine's log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/format.h"

// Any thread may log.
namespace mochi::Log {

inline int32_t frame_count = 0;

void Info(std::string_view message);
inline void Debug(std::string_view message) { Info(message); }
void Warn(std::string_view message);
void Error(std::string_view message);
// Logs an error, then throws it.
[[noreturn]] void Fatal(std::string_view message);

template <class... Args>
void Errorf(std::string_view format, const Args&... arguments) {
  Error(Format(format, arguments...));
}
// These two are switched off: nothing is formatted or logged.
void Debugf(std::string_view format, const auto&... arguments) {}
void Warnf(std::string_view format, const auto&... arguments) {}

// The latest lines of this run: at least the last megabyte of them, whole.
std::string GetHistory();

}  // namespace mochi::Log
