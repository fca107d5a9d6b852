// Compressed bytes as bundles hold them: the original length (32-bit little-endian), then one LZ4 block.
#pragma once

#include "data/runtime/data_io.h"

namespace mochi::Lz4Block {

Bytes Compress(ByteView bytes);
// Throws on damaged data. The stated length is only a hint.
void Decompress(ByteView packed, Bytes& output);
// At most the first `most` bytes of what it holds, decoding no more of it. Throws on damage that comes before them.
void DecompressHead(ByteView packed, size_t most, Bytes& output);

}  // namespace mochi::Lz4Block
