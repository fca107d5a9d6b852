// The game's log. Each line is stamped, kept in a history for crash reports, and passed to the engine's log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Any thread may log.
namespace mochi::Log {

inline int32_t frame_count = 0;

void Info(std::string_view message);
inline void Debug(std::string_view message) { Info(message); }
void Warn(std::string_view message);
void Error(std::string_view message);
// Logs an error, then throws it.
[[noreturn]] void Fatal(std::string_view message);

// Every line of this run.
std::string GetHistory();

}  // namespace mochi::Log
