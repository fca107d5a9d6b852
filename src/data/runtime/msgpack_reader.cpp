/*
 * Holds the reader's out-of-line parts: repositioning, error exits and passing over elements. The
 * inline reads leave the item they decoded in item_, and the code here takes its family and length
 * from there.
 */
#include "data/runtime/msgpack_reader.h"

#include <limits>

#include "data/runtime/meta_helper.h"
#include "engine/base/exception.h"

namespace mochi {

using enum MetaIoError;

void MsgPackDataReader::ThrowBadType(uint8_t type, size_t position) {
  throw engine::Exception(::fmt::format("Invalid MessagePack type 0x{:02X} at byte {}", type, position));
}

void MsgPackDataReader::reset(ByteView bytes) {
  bytes_ = bytes;
  misfit_numbers_ = 0;
  setPos(0);
}

void MsgPackDataReader::setPos(size_t position) {
  // Clamped because bytes_left() subtracts the position from the size, and would wrap beyond the
  // end.
  position_ = std::min(position, bytes_.size());
  item_ = {};
  depth_ = 0;
  unread_ = 0;
  outer_.clear();
}

bool MsgPackDataReader::RunsPastTheEnd() {
  // Later reads then fail too, instead of taking the rest of a cut-off item for new items.
  position_ = bytes_.size();
  return false;
}

[[gnu::noinline]] MetaIoError MsgPackDataReader::Mismatch() const {
  (warn_ ? *warn_ : MetaHelper::LogWarn)(std::string("Got type: ") + item_.form->name);
  return TYPE_DONT_MATCH;
}

MetaIoError MsgPackDataReader::GetArraySize(int32_t& size) {
  if (item_.family != Family::Array) return Mismatch();
  size = static_cast<int32_t>(std::min<int64_t>(item_.value, std::numeric_limits<int32_t>::max()));
  return SUCCESS;
}

// A count in place of recursion, as the data decides how deep it nests.
MetaIoError MsgPackDataReader::Skip() {
  RETURN_IF_FAILED(NextElement());
  Advance();
  const auto length = static_cast<uint64_t>(item_.value);
  if (item_.family == Family::Array) SkipItems(length);
  if (item_.family == Family::Map) SkipItems(2 * length);
  return MetaIoError::SUCCESS;
}

// For the 2 elements 1 and [2, 3], the count goes to 1, then up to 3 and down to 2 at the inner
// array, then to 0.
void MsgPackDataReader::SkipItems(uint64_t count) {
  for (; count > 0 && NextItem(); --count) {
    const auto length = static_cast<uint64_t>(item_.value);
    if (item_.family == Family::Array) count += length;
    if (item_.family == Family::Map) count += 2 * length;
  }
}

}  // namespace mochi
