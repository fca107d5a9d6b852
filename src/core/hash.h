// CRC-32, and the shortened forms of it that serve as ids.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string_view>

namespace mochi::Hash {

uint32_t CRC32(std::span<const uint8_t> bytes);
// A character outside ASCII hashes as "?". Throws on more than 256 characters.
uint32_t CRC32(std::string_view id);
// From the stream's position to its end.
uint32_t CRC32(std::istream& stream);
// Throws when the file cannot be read.
uint32_t CRC32File(const std::filesystem::path& path);
// Logs a mismatch. A file that cannot be read is silently false.
bool CheckFileCRC32(const std::filesystem::path& path, uint32_t crc);

// Class ids, config ids and script names.
uint32_t CRC28(const auto& id) { return CRC32(id) & 0x0FFFFFFF; }
// The blackboard's names.
uint32_t CRC20(const auto& id) { return CRC32(id) & 0xFFFFF; }

}  // namespace mochi::Hash
