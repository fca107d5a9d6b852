#include "core/hash.h"

#include <zlib.h>

#include "engine/base/exception.h"

namespace mochi::Hash {

uint32_t CRC32(std::span<const uint8_t> bytes) { return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size())); }

uint32_t CRC32(std::string_view id) {
  std::array<uint8_t, 256> ascii;
  size_t length = 0;
  for (const uint8_t byte : id) {
    const bool continues_character = (byte & 0xC0) == 0x80;
    if (continues_character) continue;
    if (length == ascii.size()) throw engine::Exception("A name to hash may have at most 256 characters");
    ascii[length++] = byte < 0x80 ? byte : '?';
  }
  return CRC32(std::span(ascii).first(length));
}

}  // namespace mochi::Hash
