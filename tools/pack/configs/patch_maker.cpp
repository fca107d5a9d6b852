/*
 * Indexes each twelve-byte window of the base, then walks the target once, writing a copy where a
 * window is known and a literal for the bytes between. The patch opens with the base's checksum
 * and size. The index holds views into the base, not copies of it.
 */
#include "pack/configs/patch_maker.h"

#include "core/binary_patch.h"

namespace pack {
namespace {

using mochi::Bytes;
using mochi::ByteView;
using namespace mochi::BinaryPatch;

// A copy takes nine bytes and splits a run of literals, so a shorter one saves nothing.
constexpr size_t kShortestCopy = 12;

std::string_view WindowAt(ByteView bytes, size_t offset) {
  return {reinterpret_cast<const char*>(&bytes[offset]), kShortestCopy};
}

// Four bytes, lowest first: 300 becomes 2C 01 00 00. A value must fit in 32 bits.
void AppendInt(Bytes& patch, size_t value) {
  for (int shift = 0; shift < 32; shift += 8) patch.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendLiteral(Bytes& patch, ByteView literal) {
  if (literal.empty()) return;
  if (literal.size() <= UINT8_MAX) {
    patch.insert(patch.end(), {OP_INSERT, static_cast<uint8_t>(literal.size())});
  } else {
    patch.push_back(OP_INSERT_LONG);
    AppendInt(patch, literal.size());
  }
  patch.insert(patch.end(), literal.begin(), literal.end());
}

}  // namespace

Bytes MakePatch(ByteView base, ByteView target) {
  std::unordered_map<std::string_view, size_t> windows;
  // Of equal windows the first offset stays, as emplace does not overwrite.
  for (size_t i = 0; i + kShortestCopy <= base.size(); ++i) windows.emplace(WindowAt(base, i), i);

  Bytes patch;
  AppendInt(patch, Checksum(base));
  AppendInt(patch, base.size());
  size_t done = 0;
  for (size_t i = 0; i + kShortestCopy <= target.size();) {
    const auto match = windows.find(WindowAt(target, i));
    if (match == windows.end()) {
      ++i;
      continue;
    }
    const ByteView rest = target.subspan(i);
    // The match runs on past the window, to the first difference or the end of either side.
    const size_t length = std::ranges::mismatch(rest, base.subspan(match->second)).in1 - rest.begin();
    AppendLiteral(patch, target.subspan(done, i - done));
    patch.push_back(OP_COPY);
    AppendInt(patch, match->second);
    AppendInt(patch, length);
    done = i += length;
  }
  // The tail, or the whole target when nothing matched.
  AppendLiteral(patch, target.subspan(done));
  return patch;
}

}  // namespace pack
