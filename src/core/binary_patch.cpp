/*
 * Checks that a patch belongs to the given base, then replays its records into `output`. Take and
 * TakeInt consume the patch from the front, so the order of the calls is the file format. Only kOk
 * means a complete output: a bad opcode or a throw midway leaves the pieces written so far.
 */
#include "core/binary_patch.h"

#include <zlib.h>

#include "engine/base/exception.h"
#include "engine/services/net_limits.h"

namespace mochi::BinaryPatch {
namespace {

using View = std::span<const uint8_t>;

constexpr size_t kMaxOutputSize = engine::NetLimits::kLargestPatchedConfig;

// A negative offset or count arrives here as a huge one.
View Slice(View bytes, size_t offset, size_t count) {
  // Subtracting after the first test cannot wrap: with 10 bytes, offset 8 and count 4, 4 > 2
  // throws.
  if (offset > bytes.size() || count > bytes.size() - offset) {
    throw engine::Exception("Binary patch: offset or count is out of range");
  }
  return bytes.subspan(offset, count);
}

View Take(View& patch, size_t count) {
  const View taken = Slice(patch, 0, count);
  patch = patch.subspan(count);
  return taken;
}

uint32_t TakeInt(View& patch) {
  const View bytes = Take(patch, 4);
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
}

}  // namespace

uint32_t Checksum(View base) {
  // zlib gives 1 for a null buffer, whatever the start value, so an empty base is handled apart.
  return base.empty() ? 0 : static_cast<uint32_t>(adler32_z(0, base.data(), base.size()));
}

Result Apply(View base, View patch, std::vector<uint8_t>& output) {
  output.clear();
  if (patch.size() < PATCH_HEADER_SIZE) return kNoHeader;
  if (TakeInt(patch) != Checksum(base)) return kWrongChecksum;
  if (TakeInt(patch) != base.size()) return kWrongLength;

  while (!patch.empty()) {
    View piece;
    switch (Take(patch, 1)[0]) {
      case OP_INSERT: piece = Take(patch, Take(patch, 1)[0]); break;
      case OP_INSERT_LONG: piece = Take(patch, TakeInt(patch)); break;
      case OP_COPY: {
        // Read in its own statement, because C++ does not fix the order in which arguments are
        // evaluated.
        const uint32_t offset = TakeInt(patch);
        piece = Slice(base, offset, TakeInt(patch));
        break;
      }
      default: return kBadOpcode;
    }
    if (output.size() + piece.size() > kMaxOutputSize) throw engine::Exception("Binary patch: the result is too large");
    output.insert(output.end(), piece.begin(), piece.end());
  }
  return kOk;
}

}  // namespace mochi::BinaryPatch
