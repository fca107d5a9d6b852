/*
 * Computes CRC32 checksums with zlib for bytes, names, streams and files; the file check builds on
 * the stream version and turns failures into false.
 */
#include "core/hash.h"

#include <zlib.h>

#include "core/error.h"
#include "core/log.h"
#include "engine/base/exception.h"
#include "engine/services/files.h"

namespace mochi::Hash {

uint32_t CRC32(std::span<const uint8_t> bytes) { return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size())); }

uint32_t CRC32(std::string_view id) {
  std::array<uint8_t, 256> ascii;
  size_t length = 0;
  for (const uint8_t byte : id) {
    // UTF-8 continuation bytes are skipped, so each character counts once, and one outside ASCII
    // is hashed as a single question mark.
    const bool continues_character = (byte & 0xC0) == 0x80;
    if (continues_character) continue;
    if (length == ascii.size()) throw engine::Exception("A name to hash may have at most 256 characters");
    ascii[length++] = byte < 0x80 ? byte : '?';
  }
  return CRC32(std::span(ascii).first(length));
}

uint32_t CRC32(std::istream& stream) {
  uLong crc = 0;
  // The last, short read fails the stream but still has bytes to hash, hence the test of gcount:
  // 5000 bytes come as 4096 and 904.
  for (char chunk[4096]; stream.read(chunk, sizeof chunk).gcount() > 0;) {
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(chunk), stream.gcount());
  }
  return crc;
}

uint32_t CRC32File(const std::filesystem::path& path) {
  try {
    engine::InputFileStream file(path);
    const uint32_t crc = CRC32(file);
    // The loop also ends on a read error, which would pass off a partial checksum as the whole
    // file's.
    Error::Verify(file.eof() && !file.bad(), "Cannot read {0}", path);
    return crc;
  } catch (const std::system_error& failure) {
    Error::Throw(failure.what());
  }
}

bool CheckFileCRC32(const std::filesystem::path& path, uint32_t crc) {
  try {
    const uint32_t found = CRC32File(path);
    // Only a mismatch is logged; an unreadable file just gives false.
    if (found != crc) Log::Errorf("File CRC32 error: {0} {1} VS {2}", path, found, crc);
    return found == crc;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace mochi::Hash
