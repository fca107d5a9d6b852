// Reads MessagePack of the older dialect (raw strings; no str8, bin or ext), one item at a time.
#pragma once

#include <functional>

#include "data/runtime/data_io.h"

namespace mochi {

// Bad data gives an error code, except for a type byte outside the dialect, which throws. The bytes are not copied, and
// must outlive the reader.
class MsgPackDataReader final : public IDataReader {
 public:
  using LogCb = std::function<void(const std::string& text)>;

  // Warnings go to `warn`, or without it to MetaHelper::LogWarn.
  explicit MsgPackDataReader(ByteView bytes = {}, const LogCb* warn = nullptr) : bytes_(bytes), warn_(warn) {}

  void reset(ByteView bytes);
  // The next read is a top-level one, at this offset.
  void setPos(size_t position);
  size_t position() const { return position_; }
  size_t bytes_left() const override { return bytes_.size() - position_; }

  MetaIoError ReadU8(uint8_t& value) override;
  MetaIoError ReadI32(int32_t& value) override;
  MetaIoError ReadU32(uint32_t& value) override;
  MetaIoError ReadBool(bool& value) override;
  MetaIoError ReadFloat(float& value) override;
  MetaIoError ReadDouble(double& value) override;
  MetaIoError ReadString(std::string& value) override;
  // Gives a view into the bytes being read.
  MetaIoError ReadRaw(ByteView& value);

  MetaIoError BeginArray() override;
  MetaIoError GetArraySize(int32_t& size) override;
  MetaIoError EndArray() override;

 private:
  enum class Family : uint8_t { Invalid, Nil, Boolean, Integer, UInt64, Int64, Float, Double, Raw, Array, Map };
  struct Form;

  // The item read last. `value` is its number, the bits of its float, or its length.
  struct Item {
    uint8_t type = 0xC0;
    Family family = Family::Nil;
    int64_t value = 0;
    const uint8_t* raw = nullptr;
  };

  static const Form& FormOf(uint8_t type);

  bool NextItem();
  bool RunsPastTheEnd();
  MetaIoError NextElement();
  void Advance();
  MetaIoError Mismatch() const;
  MetaIoError ReadInteger(int64_t& value, bool or_boolean);
  template <class Real>
  MetaIoError ReadReal(Real& value);
  void SkipItems(uint64_t count);

  ByteView bytes_;
  const LogCb* warn_;
  size_t position_ = 0;
  Item item_;
  size_t depth_ = 0;             // How many arrays are open.
  uint32_t unread_ = 0;          // How many elements the innermost has left,
  std::vector<uint32_t> outer_;  // and each one around it.
};

}  // namespace mochi
