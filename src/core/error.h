// Checks that are never compiled out, and the status record of a long operation.
#pragma once

#include <string>
#include <string_view>

#include "core/text/format.h"

namespace mochi {
namespace Error {

[[noreturn]] void Throw(std::string_view message);

inline void Verify(bool condition, std::string_view message = "A check failed") {
  if (!condition) Throw(message);
}

// The message is formatted only when the check fails.
template <class First, class... Rest>
void Verify(bool condition, std::string_view format, const First& first, const Rest&... rest) {
  if (!condition) Throw(Format(format, first, rest...));
}

template <class... Args>
void Assert(bool condition, const Args&... message) {
  Verify(condition, message...);
}

}  // namespace Error

struct ErrorStatus {
  bool IsOk() const { return error == 0 && msg.empty(); }
  void Reset() { *this = {}; }

  int32_t error = 0;
  std::string msg;
};

}  // namespace mochi
