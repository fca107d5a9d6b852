// Bytes written as hexadecimal text, so that a test can state an encoding exactly.
#pragma once

#include <fmt/format.h>

#include <sstream>

#include "data/runtime/data_io.h"

namespace test {

// "92 01 A0"
inline std::string ToHex(mochi::ByteView bytes) { return ::fmt::format("{:02X}", ::fmt::join(bytes, " ")); }

inline mochi::Bytes FromHex(const std::string& text) {
  mochi::Bytes bytes;
  std::istringstream stream(text);
  for (int byte = 0; stream >> std::hex >> byte;) bytes.push_back(static_cast<uint8_t>(byte));
  return bytes;
}

}  // namespace test
