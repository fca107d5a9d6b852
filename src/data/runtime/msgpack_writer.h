// Writes MessagePack in exactly the forms that the server and older saved games use.
#pragma once

#include "data/runtime/data_io.h"

namespace mochi {

// Takes one top-level value. After an error the bytes hold half a record, and are to be thrown away.
class MsgPackDataWriter final : public IDataWriter {
 public:
  // Allows one more top-level value after the bytes written so far.
  void reset() { space_.assign(1, 1); }
  // Starts afresh, keeping the buffer.
  void Clear();

  ByteView bytes() const { return {buffer_.storage.data(), buffer_.size}; }
  Bytes TakeBytes();

  MetaIoError WriteU8(uint8_t value) override { return WriteU32(value); }
  MetaIoError WriteI32(int32_t value) override;
  MetaIoError WriteU32(uint32_t value) override;
  MetaIoError WriteBool(bool value) override { return WriteI32(value ? 1 : 0); }
  MetaIoError WriteFloat(float value) override;
  MetaIoError WriteDouble(double value) override;
  MetaIoError WriteString(std::string_view value) override;
  MetaIoError WriteRaw(ByteView value);

  MetaIoError BeginArray(int32_t size) override;
  MetaIoError EndArray() override;

 private:
  // The stream that the MessagePack library writes to. It grows ahead of its size, so that most writes are one copy.
  struct Buffer {
    void write(const char* data, size_t count);
    void Grow(size_t count);

    Bytes storage;
    size_t size = 0;
  };

  template <class Bits>
  MetaIoError WriteBits(uint8_t type, Bits bits);
  MetaIoError decSpace();

  Buffer buffer_;
  std::vector<int32_t> space_{1};  // Free slots of the top level, then of each open array.
};

}  // namespace mochi
