#include "data/runtime/msgpack_writer.h"

#include <bit>
#include <cstring>
#include <msgpack/pack.hpp>

namespace mochi {

using enum MetaIoError;

[[gnu::noinline]] void MsgPackDataWriter::Buffer::Grow(size_t count) {
  storage.resize(std::max<size_t>(256, 2 * (size + count)));
}

[[gnu::always_inline]] inline void MsgPackDataWriter::Buffer::write(const char* data, size_t count) {
  if (count == 0) return;
  const size_t start = size;
  if (start + count > storage.size()) Grow(count);
  size = start + count;
  std::memcpy(storage.data() + start, data, count);
}

void MsgPackDataWriter::Clear() {
  buffer_.size = 0;
  reset();
}

Bytes MsgPackDataWriter::TakeBytes() {
  buffer_.storage.resize(buffer_.size);
  Clear();
  return std::exchange(buffer_.storage, {});
}

MetaIoError MsgPackDataWriter::decSpace() {
  if (space_.empty()) return NO_SPACE_LEFT_IN_ARRAY;
  if (space_.back() <= 0) {
    space_.pop_back();
    return NO_SPACE_LEFT_IN_ARRAY;
  }
  --space_.back();
  return SUCCESS;
}

// Left to itself, the library would give a positive number an unsigned form.
[[gnu::flatten]] MetaIoError MsgPackDataWriter::WriteI32(int32_t value) {
  msgpack::packer<Buffer> packer(buffer_);
  if (value <= INT8_MAX) {
    packer.pack_int32(value);
  } else if (value <= INT16_MAX) {
    packer.pack_fix_int16(static_cast<int16_t>(value));
  } else {
    packer.pack_fix_int32(value);
  }
  return decSpace();
}

[[gnu::flatten]] MetaIoError MsgPackDataWriter::WriteU32(uint32_t value) {
  msgpack::packer<Buffer>(buffer_).pack_uint32(value);
  return decSpace();
}

// By hand, as the library writes a whole float as an integer.
template <class Bits>
MetaIoError MsgPackDataWriter::WriteBits(uint8_t type, Bits bits) {
  std::array<char, 1 + sizeof(Bits)> item{static_cast<char>(type)};
  for (size_t i = sizeof(Bits); i > 0; --i, bits >>= 8) item[i] = static_cast<char>(bits);
  buffer_.write(item.data(), item.size());
  return decSpace();
}

MetaIoError MsgPackDataWriter::WriteFloat(float value) { return WriteBits(0xCA, std::bit_cast<uint32_t>(value)); }

MetaIoError MsgPackDataWriter::WriteDouble(double value) { return WriteBits(0xCB, std::bit_cast<uint64_t>(value)); }

MetaIoError MsgPackDataWriter::WriteString(std::string_view value) {
  const auto length = static_cast<uint32_t>(value.size());
  msgpack::packer<Buffer>(buffer_).pack_v4raw(length).pack_v4raw_body(value.data(), length);
  return decSpace();
}

MetaIoError MsgPackDataWriter::WriteRaw(ByteView value) {
  return WriteString({reinterpret_cast<const char*>(value.data()), value.size()});
}

MetaIoError MsgPackDataWriter::BeginArray(int32_t size) {
  RETURN_IF_FAILED(decSpace());
  space_.push_back(size);
  msgpack::packer<Buffer>(buffer_).pack_array(static_cast<uint32_t>(size));
  return SUCCESS;
}

MetaIoError MsgPackDataWriter::EndArray() {
  if (space_.size() < 2) return ARRAY_STACK_IS_EMPTY;
  const int32_t unused = space_.back();
  space_.pop_back();
  return unused == 0 ? SUCCESS : HAS_LEFT_SPACE;
}

}  // namespace mochi
