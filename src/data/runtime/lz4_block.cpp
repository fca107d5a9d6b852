/*
 * Packs bytes into an LZ4 block behind a length prefix, and unpacks them whole or only from the
 * front. Decompress sizes its first attempt by the prefix and falls back to the most that the
 * block could hold, while DecompressHead passes over the prefix unread.
 */
#include "data/runtime/lz4_block.h"

#include <lz4.h>
#include <lz4hc.h>

#include "engine/base/exception.h"

namespace mochi::Lz4Block {
namespace {

constexpr size_t kHeaderSize = 4;
constexpr size_t kBestRatio = 255;  // No block can expand by more.

// LZ4 gives a negative size both for damaged input and for a capacity that is too small, so false
// does not tell them apart. The output is then empty.
bool Decode(ByteView block, size_t capacity, Bytes& output) {
  output.resize(capacity);
  const int size =
      LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(output.data()),
                          static_cast<int>(block.size()), static_cast<int>(capacity));
  output.resize(std::max(size, 0));
  return size >= 0;
}

}  // namespace

Bytes Compress(ByteView bytes) {
  const int size = static_cast<int>(bytes.size());
  const int capacity = LZ4_compressBound(size);
  Bytes packed(kHeaderSize + capacity);
  // Low byte first: a size of 300 (0x12C) is stored as 2C 01 00 00.
  for (size_t i = 0; i < kHeaderSize; ++i) packed[i] = static_cast<uint8_t>(size >> 8 * i);
  const int used = LZ4_compress_HC(reinterpret_cast<const char*>(bytes.data()),
                                   reinterpret_cast<char*>(&packed[kHeaderSize]), size, capacity, LZ4HC_CLEVEL_DEFAULT);
  packed.resize(kHeaderSize + used);
  return packed;
}

void Decompress(ByteView packed, Bytes& output) {
  if (packed.size() < kHeaderSize) throw engine::Exception("LZ4 payload is too short");
  size_t stated = 0;
  for (size_t i = 0; i < kHeaderSize; ++i) stated |= size_t{packed[i]} << 8 * i;

  const ByteView block = packed.subspan(kHeaderSize);
  // A block of 10 bytes can give at most 2550. The cap keeps the capacity within the int that
  // Decode casts it to.
  const size_t reach = std::min<size_t>(block.size() * kBestRatio, LZ4_MAX_INPUT_SIZE);
  // A stated length that is too small fails here, and one at or above `reach` is not tried; both
  // go on to the wider attempt.
  if (stated < reach && Decode(block, stated, output)) return;
  if (!Decode(block, reach, output)) throw engine::Exception("LZ4 payload is damaged");
}

void DecompressHead(ByteView packed, size_t most, Bytes& output) {
  if (packed.size() < kHeaderSize) throw engine::Exception("LZ4 payload is too short");
  const ByteView block = packed.subspan(kHeaderSize);
  output.resize(std::min<size_t>(most, LZ4_MAX_INPUT_SIZE));
  // The partial decoder stops once the output is full, where the one in Decode would report an
  // error.
  const int size = LZ4_decompress_safe_partial(reinterpret_cast<const char*>(block.data()),
                                               reinterpret_cast<char*>(output.data()), static_cast<int>(block.size()),
                                               static_cast<int>(output.size()), static_cast<int>(output.size()));
  if (size < 0) throw engine::Exception("LZ4 payload is damaged");
  output.resize(size);
}

}  // namespace mochi::Lz4Block
