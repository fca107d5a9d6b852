// Writes MessagePack in exactly the forms that the server and older saved games use.
#pragma once

#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "data/runtime/data_io.h"

namespace mochi {

// Takes one top-level value. After an error the bytes hold half a record, and are to be thrown away.
//
// Each item is encoded here, inline, into the record's own walk (record_walk.h): a call into the MessagePack library's
// packer for each item cost as much as all the rest of writing a record, and its header is too heavy for every record's
// file. The forms are the few below.
class MsgPackDataWriter final : public IDataWriter {
 public:
  // Allows one more top-level value after the bytes written so far.
  void reset() {
    entries_ = 1;
    free_ = 1;
    outer_.clear();
  }
  // Starts afresh, keeping the buffer.
  void Clear();

  ByteView bytes() const { return {buffer_.data.get(), buffer_.size}; }
  // Starts afresh.
  Bytes TakeBytes();

  MetaIoError WriteU8(uint8_t value) override { return WriteU32(value); }
  MetaIoError WriteI32(int32_t value) override;
  MetaIoError WriteU32(uint32_t value) override;
  MetaIoError WriteBool(bool value) override { return WriteI32(value ? 1 : 0); }
  MetaIoError WriteFloat(float value) override { return Put(0xCA, std::bit_cast<uint32_t>(value)); }
  MetaIoError WriteDouble(double value) override { return Put(0xCB, std::bit_cast<uint64_t>(value)); }
  MetaIoError WriteString(std::string_view value) override;
  MetaIoError WriteRaw(ByteView value) {
    return WriteString({reinterpret_cast<const char*>(value.data()), value.size()});
  }

  MetaIoError BeginArray(int32_t size) override;
  MetaIoError EndArray() override;

 private:
  // Grows ahead of its size, and without clearing what it has not written yet.
  struct Buffer {
    uint8_t* Extend(size_t count) {
      if (capacity - size < count) Grow(count);
      uint8_t* const at = data.get() + size;
      size += count;
      return at;
    }
    void Grow(size_t count);

    struct Free {
      void operator()(uint8_t* data) const { std::free(data); }
    };
    std::unique_ptr<uint8_t, Free> data;
    size_t size = 0;
    size_t capacity = 0;
  };

  // The type byte, then the bits big-endian.
  template <class Bits>
  static void Store(uint8_t* at, uint8_t type, Bits bits) {
    at[0] = type;
    if constexpr (sizeof bits == 2) bits = __builtin_bswap16(bits);
    if constexpr (sizeof bits == 4) bits = __builtin_bswap32(bits);
    if constexpr (sizeof bits == 8) bits = __builtin_bswap64(bits);
    std::memcpy(at + 1, &bits, sizeof bits);
  }
  template <class Bits>
  MetaIoError Put(uint8_t type, Bits bits) {
    Store(buffer_.Extend(1 + sizeof bits), type, bits);
    return decSpace();
  }
  MetaIoError Put(uint8_t type) {
    *buffer_.Extend(1) = type;
    return decSpace();
  }

  MetaIoError decSpace() {
    if (free_ > 0) {
      --free_;
      return MetaIoError::SUCCESS;
    }
    return NoSpace();
  }
  MetaIoError NoSpace();

  Buffer buffer_;
  // A stack of free slots: of the top level, then of each open array. The innermost count is kept apart, and is 0
  // once the stack is empty.
  size_t entries_ = 1;
  int32_t free_ = 1;
  std::vector<int32_t> outer_;
};

// Positive numbers take unsigned forms, but from 128 up the signed ones: -32 to 127 in the type byte, then int8 for
// the negative ones, int16, int32.
inline MetaIoError MsgPackDataWriter::WriteI32(int32_t value) {
  if (value >= -32 && value <= INT8_MAX) return Put(static_cast<uint8_t>(value));
  if (value >= INT8_MIN && value < 0) return Put(0xD0, static_cast<uint8_t>(value));
  if (value >= INT16_MIN && value <= INT16_MAX) return Put(0xD1, static_cast<uint16_t>(value));
  return Put(0xD2, static_cast<uint32_t>(value));
}

inline MetaIoError MsgPackDataWriter::WriteU32(uint32_t value) {
  if (value <= INT8_MAX) return Put(static_cast<uint8_t>(value));
  if (value <= UINT8_MAX) return Put(0xCC, static_cast<uint8_t>(value));
  if (value <= UINT16_MAX) return Put(0xCD, static_cast<uint16_t>(value));
  return Put(0xCE, value);
}

// Raw, the older form of strings: fixraw, raw16, raw32.
inline MetaIoError MsgPackDataWriter::WriteString(std::string_view value) {
  const auto length = static_cast<uint32_t>(value.size());
  const size_t header = length < 32 ? 1 : length <= UINT16_MAX ? 3 : 5;
  uint8_t* const at = buffer_.Extend(header + length);
  if (header == 1) {
    at[0] = static_cast<uint8_t>(0xA0 | length);
  } else if (header == 3) {
    Store(at, 0xDA, static_cast<uint16_t>(length));
  } else {
    Store(at, 0xDB, length);
  }
  if (length > 0) std::memcpy(at + header, value.data(), length);
  return decSpace();
}

// Nothing is written unless the array has its slot.
inline MetaIoError MsgPackDataWriter::BeginArray(int32_t size) {
  RETURN_IF_FAILED(decSpace());
  outer_.push_back(free_);
  ++entries_;
  free_ = size;
  const auto count = static_cast<uint32_t>(size);
  if (count < 16) {
    *buffer_.Extend(1) = static_cast<uint8_t>(0x90 | count);
  } else if (count <= UINT16_MAX) {
    Store(buffer_.Extend(3), 0xDC, static_cast<uint16_t>(count));
  } else {
    Store(buffer_.Extend(5), 0xDD, count);
  }
  return MetaIoError::SUCCESS;
}

inline MetaIoError MsgPackDataWriter::EndArray() {
  if (entries_ < 2) return MetaIoError::ARRAY_STACK_IS_EMPTY;
  const int32_t unused = free_;
  --entries_;
  free_ = outer_.back();
  outer_.pop_back();
  return unused == 0 ? MetaIoError::SUCCESS : MetaIoError::HAS_LEFT_SPACE;
}

}  // namespace mochi
