// Rebuilds bytes from a base and a patch.
//
// A patch is the base's checksum and length, then records that insert literal bytes or copy from the base. Its integers
// are 32-bit little-endian, except for OP_INSERT's one-byte count.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mochi::BinaryPatch {

inline constexpr size_t PATCH_HEADER_SIZE = 8;
inline constexpr uint8_t OP_INSERT = 1;       // count, bytes
inline constexpr uint8_t OP_COPY = 2;         // offset, count
inline constexpr uint8_t OP_INSERT_LONG = 3;  // count, bytes

enum Result : int32_t { kOk = 0, kNoHeader = -1, kWrongChecksum = -2, kBadOpcode = -3, kWrongLength = -20 };

// Adler-32, but starting from 0.
uint32_t Checksum(std::span<const uint8_t> base);

// Throws on a record that reaches outside the patch or the base, and on an absurdly large result.
Result Apply(std::span<const uint8_t> base, std::span<const uint8_t> patch, std::vector<uint8_t>& output);

}  // namespace mochi::BinaryPatch
