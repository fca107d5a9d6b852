// Small changes to a file's bytes, as a bad disk, a cut transfer or a careless server make them.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "data/runtime/data_io.h"

namespace test {

struct Damage {
  std::string what;  // "byte 12 ^ 0x80"
  mochi::Bytes bytes;
  // A flipped byte may land where no reader can tell, such as inside a text; a cut or an addition never does.
  bool always_shows = true;
};

// Each byte with its lowest and its highest bit flipped, the file cut at every length, and bytes appended.
inline std::vector<Damage> SmallChanges(const mochi::Bytes& bytes) {
  std::vector<Damage> changes;
  for (size_t at = 0; at < bytes.size(); ++at) {
    for (const uint8_t bit : {0x01, 0x80}) {
      Damage& flip = changes.emplace_back(::fmt::format("byte {} ^ 0x{:02X}", at, bit), bytes, false);
      flip.bytes[at] ^= bit;
    }
  }
  for (size_t length = 0; length < bytes.size(); ++length) {
    changes.push_back({::fmt::format("cut to {} bytes", length), {bytes.begin(), bytes.begin() + length}});
  }
  for (const mochi::Bytes& tail : {mochi::Bytes{0}, mochi::Bytes{0xC0, 0x90, 0x01}}) {
    Damage& longer = changes.emplace_back(::fmt::format("{} bytes appended", tail.size()), bytes);
    longer.bytes.insert(longer.bytes.end(), tail.begin(), tail.end());
  }
  return changes;
}

}  // namespace test
