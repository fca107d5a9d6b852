/*
 * The writer's out-of-line part: growing the buffer, starting afresh and the full-array error,
 * while the encoding is inline in the header.
 */
#include "data/runtime/msgpack_writer.h"

#include <algorithm>
#include <new>

namespace mochi {

void MsgPackDataWriter::Buffer::Grow(size_t count) {
  // An empty buffer asked for 5 bytes gets 256; one holding 200 and asked for 100 gets 600.
  const size_t wanted = std::max<size_t>(256, 2 * (size + count));
  auto* const grown = static_cast<uint8_t*>(std::realloc(bytes.get(), wanted));
  if (!grown) throw std::bad_alloc();
  // realloc has already disposed of the old block, so the pointer is let go without freeing it
  // again.
  static_cast<void>(bytes.release());
  bytes.reset(grown);
  capacity = wanted;
}

MsgPackDataWriter::Packer MsgPackDataWriter::Packer::Grown(Packer packer, size_t count) {
  // The new packer starts at the buffer's size, so bytes not yet counted would be overwritten.
  packer.Finish();
  packer.buffer_->Grow(count);
  return Packer(*packer.buffer_);
}

void MsgPackDataWriter::Clear() {
  buffer_.size = 0;
  reset();
}

Bytes MsgPackDataWriter::TakeBytes() {
  const ByteView written = bytes();
  Bytes taken(written.begin(), written.end());
  Clear();
  return taken;
}

// The full array's count is taken off the stack, so that what follows fails too.
MetaIoError MsgPackDataWriter::NoSpace() {
  if (entries_ > 0 && --entries_ > 0) {
    free_ = outer_.back();
    outer_.pop_back();
  } else {
    free_ = 0;
  }
  return MetaIoError::NO_SPACE_LEFT_IN_ARRAY;
}

}  // namespace mochi
