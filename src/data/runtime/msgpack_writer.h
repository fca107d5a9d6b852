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
// file. The forms are the few of the Packer below.
class MsgPackDataWriter final : public IDataWriter {
 private:
  // Grows ahead of its size, and without clearing what it has not written yet.
  struct Buffer {
    uint8_t* data() const { return bytes.get(); }
    void Grow(size_t count);

    struct Free {
      void operator()(uint8_t* data) const { std::free(data); }
    };
    std::unique_ptr<uint8_t, Free> bytes;
    size_t size = 0;
    size_t capacity = 0;
  };

 public:
  // Writes items that are known to fit their arrays, as a record's walk writes them: nothing is counted, and nothing
  // can fail. It is a value of three pointers, which each walk copies in and out, so that the compiler keeps it in
  // registers: a byte written through a pointer could be anything in memory, a packer there too.
  class Packer {
   public:
    void WriteU8(uint8_t value) { WriteU32(value); }
    void WriteI32(int32_t value);
    void WriteU32(uint32_t value);
    void WriteBool(bool value) { WriteI32(value ? 1 : 0); }
    void WriteFloat(float value) { Put(0xCA, std::bit_cast<uint32_t>(value)); }
    void WriteDouble(double value) { Put(0xCB, std::bit_cast<uint64_t>(value)); }
    void WriteString(std::string_view value);
    // Exactly `size` items must follow.
    void BeginArray(uint32_t size);

   private:
    friend class MsgPackDataWriter;

    // Packs after the buffer's bytes,
    explicit Packer(Buffer& buffer)
        : buffer_(&buffer), at_(buffer.data() + buffer.size), end_(buffer.data() + buffer.capacity) {}
    // and makes what it packed a part of them.
    void Finish() const { buffer_->size = static_cast<size_t>(at_ - buffer_->data()); }

    [[gnu::always_inline]] uint8_t* Take(size_t count) {
      if (static_cast<size_t>(end_ - at_) < count) [[unlikely]]
        *this = Grown(*this, count);
      uint8_t* const taken = at_;
      at_ += count;
      return taken;
    }
    // By value, so that no packer's address leaves the walk that holds it.
    [[gnu::noinline]] static Packer Grown(Packer packer, size_t count);

    // The type byte, then the bits big-endian.
    template <class Bits>
    [[gnu::always_inline]] static void Store(uint8_t* at, uint8_t type, Bits bits) {
      at[0] = type;
      if constexpr (sizeof bits == 2) bits = __builtin_bswap16(bits);
      if constexpr (sizeof bits == 4) bits = __builtin_bswap32(bits);
      if constexpr (sizeof bits == 8) bits = __builtin_bswap64(bits);
      std::memcpy(at + 1, &bits, sizeof bits);
    }
    template <class Bits>
    [[gnu::always_inline]] void Put(uint8_t type, Bits bits) {
      Store(Take(1 + sizeof bits), type, bits);
    }
    [[gnu::always_inline]] void Put(uint8_t type) { *Take(1) = type; }

    Buffer* buffer_;
    uint8_t* at_;
    uint8_t* end_;
  };

  // Allows one more top-level value after the bytes written so far.
  void reset() {
    entries_ = 1;
    free_ = 1;
    outer_.clear();
  }
  // Starts afresh, keeping the buffer.
  void Clear();

  ByteView bytes() const { return {buffer_.data(), buffer_.size}; }
  // Starts afresh.
  Bytes TakeBytes();

  MetaIoError WriteU8(uint8_t value) override { return PutItem(&Packer::WriteU8, value); }
  MetaIoError WriteI32(int32_t value) override { return PutItem(&Packer::WriteI32, value); }
  MetaIoError WriteU32(uint32_t value) override { return PutItem(&Packer::WriteU32, value); }
  MetaIoError WriteBool(bool value) override { return PutItem(&Packer::WriteBool, value); }
  MetaIoError WriteFloat(float value) override { return PutItem(&Packer::WriteFloat, value); }
  MetaIoError WriteDouble(double value) override { return PutItem(&Packer::WriteDouble, value); }
  MetaIoError WriteString(std::string_view value) override { return PutItem(&Packer::WriteString, value); }
  MetaIoError WriteRaw(ByteView value) {
    return WriteString({reinterpret_cast<const char*>(value.data()), value.size()});
  }

  // Nothing is written unless the array has its slot.
  MetaIoError BeginArray(int32_t size) override;
  MetaIoError EndArray() override;

  // Takes `count` slots of the open array, and hands `pack` a packer that fills them all; with fewer slots free, it
  // writes nothing. An array or a record is written this way.
  template <class Pack>
  MetaIoError PutItems(int32_t count, Pack pack);
  bool HasSlots(int32_t count) const { return free_ >= count; }

 private:
  template <class Value>
  MetaIoError PutItem(void (Packer::*write)(Value), Value value);

  MetaIoError TakeSlots(int32_t count) {
    if (free_ >= count) {
      free_ -= count;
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
[[gnu::always_inline]] inline void MsgPackDataWriter::Packer::WriteI32(int32_t value) {
  if (value >= -32 && value <= INT8_MAX) return Put(static_cast<uint8_t>(value));
  if (value >= INT8_MIN && value < 0) return Put(0xD0, static_cast<uint8_t>(value));
  if (value >= INT16_MIN && value <= INT16_MAX) return Put(0xD1, static_cast<uint16_t>(value));
  Put(0xD2, static_cast<uint32_t>(value));
}

[[gnu::always_inline]] inline void MsgPackDataWriter::Packer::WriteU32(uint32_t value) {
  if (value <= INT8_MAX) return Put(static_cast<uint8_t>(value));
  if (value <= UINT8_MAX) return Put(0xCC, static_cast<uint8_t>(value));
  if (value <= UINT16_MAX) return Put(0xCD, static_cast<uint16_t>(value));
  Put(0xCE, value);
}

// Raw, the older form of strings: fixraw, raw16, raw32.
[[gnu::always_inline]] inline void MsgPackDataWriter::Packer::WriteString(std::string_view value) {
  const auto length = static_cast<uint32_t>(value.size());
  const size_t header = length < 32 ? 1 : length <= UINT16_MAX ? 3 : 5;
  uint8_t* const at = Take(header + length);
  if (header == 1) {
    at[0] = static_cast<uint8_t>(0xA0 | length);
  } else if (header == 3) {
    Store(at, 0xDA, static_cast<uint16_t>(length));
  } else {
    Store(at, 0xDB, length);
  }
  if (length > 0) std::memcpy(at + header, value.data(), length);
}

[[gnu::always_inline]] inline void MsgPackDataWriter::Packer::BeginArray(uint32_t count) {
  if (count < 16) return Put(static_cast<uint8_t>(0x90 | count));
  if (count <= UINT16_MAX) return Put(0xDC, static_cast<uint16_t>(count));
  Put(0xDD, count);
}

template <class Pack>
MetaIoError MsgPackDataWriter::PutItems(int32_t count, Pack pack) {
  RETURN_IF_FAILED(TakeSlots(count));
  Packer packer(buffer_);
  pack(packer);
  packer.Finish();
  return MetaIoError::SUCCESS;
}

// A value is in the stream before its slot is taken, so that one written into a full array is there with the error.
template <class Value>
MetaIoError MsgPackDataWriter::PutItem(void (Packer::*write)(Value), Value value) {
  Packer packer(buffer_);
  (packer.*write)(value);
  packer.Finish();
  return TakeSlots(1);
}

inline MetaIoError MsgPackDataWriter::BeginArray(int32_t size) {
  RETURN_IF_FAILED(PutItems(1, [&](Packer& packer) { packer.BeginArray(static_cast<uint32_t>(size)); }));
  outer_.push_back(free_);
  ++entries_;
  free_ = size;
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
