// Reads MessagePack of the older dialect (raw strings; no str8, bin or ext), one item at a time.
#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <functional>

#include "data/runtime/data_io.h"

namespace mochi {

// Bad data gives an error code, except for a type byte outside the dialect, which throws. The bytes are not copied, and
// must outlive the reader.
//
// The reads of single items are inline, so that a record's walk (record_walk.h) decodes each of its fields in place.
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
  // How many numbers so far were below zero or past the range of the unsigned field that read them. The field holds
  // them wrapped, as it always did, for a caller that does not ask; one that takes data from outside asks.
  size_t misfit_numbers() const { return misfit_numbers_; }

  MetaIoError ReadU8(uint8_t& value) override;
  MetaIoError ReadI32(int32_t& value) override;
  MetaIoError ReadU32(uint32_t& value) override;
  MetaIoError ReadBool(bool& value) override;
  MetaIoError ReadFloat(float& value) override { return ReadReal(value); }
  MetaIoError ReadDouble(double& value) override { return ReadReal(value); }
  MetaIoError ReadString(std::string& value) override;
  // Gives a view into the bytes being read.
  MetaIoError ReadRaw(ByteView& value);

  // Passes over the next element whole, an array with all that it holds.
  MetaIoError Skip();

  MetaIoError BeginArray() override;
  MetaIoError GetArraySize(int32_t& size) override;
  MetaIoError EndArray() override;

 private:
  enum class Family : uint8_t { Invalid, Nil, Boolean, Integer, UInt64, Int64, Float, Double, Raw, Array, Map };

  // What a type byte announces: the family, and where the item's number is. A form of `size` 0 has it in the type byte
  // (masked, or the whole byte as a signed one); the others in the `size` bytes after it, big-endian.
  struct Form {
    const char* name = "";
    Family family = Family::Invalid;
    uint8_t size = 0;
    bool is_signed = false;
    uint8_t mask = 0;
  };

  static const Form& FormOf(uint8_t type);

  // The item read last. `value` is its number, the bits of its float, or its length. Its form stands for its type
  // byte: a byte stored could be anything in memory, and the compiler would read the reader's state again after it.
  struct Item {
    const Form* form = &FormOf(0xC0);
    Family family = Family::Nil;
    int64_t value = 0;
    const uint8_t* raw = nullptr;
  };

  [[noreturn, gnu::noinline]] static void ThrowBadType(uint8_t type, size_t position);
  // The number in the `size` bytes at `at`, big-endian, where they may be the last ones.
  static int64_t LoadNearTheEnd(const uint8_t* at, int size, bool is_signed);

  bool NextItem();
  [[gnu::noinline]] bool RunsPastTheEnd();
  MetaIoError NextElement();
  void Advance();
  [[gnu::noinline]] MetaIoError Mismatch() const;
  MetaIoError ReadInteger(int64_t& value, bool or_boolean);
  template <class Real>
  [[gnu::always_inline]] MetaIoError ReadReal(Real& value);
  [[gnu::noinline]] void SkipItems(uint64_t count);

  ByteView bytes_;
  const LogCb* warn_;
  size_t position_ = 0;
  size_t misfit_numbers_ = 0;
  Item item_;
  size_t depth_ = 0;  // How many arrays are open.
  // How many elements the innermost has left, and each one around it. Of a type that no field of a record has, so that
  // storing a field does not make the compiler read the count again.
  size_t unread_ = 0;
  std::vector<size_t> outer_;
};

inline const MsgPackDataReader::Form& MsgPackDataReader::FormOf(uint8_t type) {
  static constexpr auto kForms = [] {
    std::array<Form, 256> forms;
    const auto fixed = [&](int first, int last, const char* name, Family family, uint8_t mask, bool is_signed = false) {
      for (int i = first; i <= last; ++i) forms[i] = {name, family, 0, is_signed, mask};
    };
    fixed(0x00, 0x7F, "PositiveFixNum", Family::Integer, 0x7F);
    fixed(0x80, 0x8F, "FixMap", Family::Map, 0x0F);
    fixed(0x90, 0x9F, "FixArray", Family::Array, 0x0F);
    fixed(0xA0, 0xBF, "FixRaw", Family::Raw, 0x1F);
    fixed(0xE0, 0xFF, "NegativeFixNum", Family::Integer, 0xFF, true);
    fixed(0xC0, 0xC0, "Nil", Family::Nil, 0);
    fixed(0xC2, 0xC2, "False", Family::Boolean, 0);
    fixed(0xC3, 0xC3, "True", Family::Boolean, 1);
    forms[0xCA] = {"Float", Family::Float, 4};
    forms[0xCB] = {"Double", Family::Double, 8};
    forms[0xCC] = {"UInt8", Family::Integer, 1};
    forms[0xCD] = {"UInt16", Family::Integer, 2};
    forms[0xCE] = {"UInt32", Family::Integer, 4};
    forms[0xCF] = {"UInt64", Family::UInt64, 8};
    forms[0xD0] = {"Int8", Family::Integer, 1, true};
    forms[0xD1] = {"Int16", Family::Integer, 2, true};
    forms[0xD2] = {"Int32", Family::Integer, 4, true};
    forms[0xD3] = {"Int64", Family::Int64, 8, true};
    forms[0xDA] = {"Raw16", Family::Raw, 2};
    forms[0xDB] = {"Raw32", Family::Raw, 4};
    forms[0xDC] = {"Array16", Family::Array, 2};
    forms[0xDD] = {"Array32", Family::Array, 4};
    forms[0xDE] = {"Map16", Family::Map, 2};
    forms[0xDF] = {"Map32", Family::Map, 4};
    return forms;
  }();
  return kForms[type];
}

// A loop, not a call, so that what the reader holds stays where it is.
inline int64_t MsgPackDataReader::LoadNearTheEnd(const uint8_t* at, int size, bool is_signed) {
  uint64_t bits = 0;
  for (int i = 0; i < size; ++i) bits = bits << 8 | at[i];
  const int unused = 64 - 8 * size;
  return is_signed ? static_cast<int64_t>(bits << unused) >> unused : static_cast<int64_t>(bits);
}

// Each item is decoded here from the table of forms: a call into the MessagePack library's parser for each item cost
// more than all the rest of reading a record. Away from the end, a number is taken as the first bytes of a word.
[[gnu::always_inline]] inline bool MsgPackDataReader::NextItem() {
  const size_t left = bytes_left();
  if (left == 0) return false;
  const uint8_t* const at = bytes_.data() + position_;
  const uint8_t type = *at;
  const Form& form = FormOf(type);
  int64_t value = 0;
  if (form.size == 0) {
    if (form.family == Family::Invalid) ThrowBadType(type, position_);
    value = form.is_signed ? static_cast<int8_t>(type) : type & form.mask;
  } else if (left > sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, at + 1, sizeof word);
    word = __builtin_bswap64(word);
    const int unused = 64 - 8 * form.size;
    value = form.is_signed ? static_cast<int64_t>(word) >> unused : static_cast<int64_t>(word >> unused);
  } else {
    if (form.size >= left) return RunsPastTheEnd();
    value = LoadNearTheEnd(at + 1, form.size, form.is_signed);
  }
  size_t length = 1 + form.size;
  const uint8_t* raw = nullptr;
  if (form.family == Family::Raw) {
    if (static_cast<uint64_t>(value) > left - length) return RunsPastTheEnd();
    raw = at + length;
    length += static_cast<size_t>(value);
  }
  position_ += length;
  item_ = {&form, form.family, value, raw};
  return true;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::NextElement() {
  if (depth_ > 0 && unread_ == 0) return MetaIoError::DATA_MISSING;
  return NextItem() ? MetaIoError::SUCCESS : MetaIoError::FAIL_READ;
}

[[gnu::always_inline]] inline void MsgPackDataReader::Advance() {
  if (depth_ > 0) --unread_;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::ReadInteger(int64_t& value, bool or_boolean) {
  RETURN_IF_FAILED(NextElement());
  Advance();
  if (item_.family != Family::Integer && !(or_boolean && item_.family == Family::Boolean)) return Mismatch();
  value = item_.value;
  return MetaIoError::SUCCESS;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::ReadU32(uint32_t& value) {
  int64_t wide = 0;
  const MetaIoError error = ReadInteger(wide, false);
  value = static_cast<uint32_t>(wide);
  misfit_numbers_ += static_cast<uint64_t>(wide) > UINT32_MAX;
  return error;
}

// A signed field keeps the bits of a number of any 32-bit form, as enumerations were written either way.
[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::ReadI32(int32_t& value) {
  int64_t wide = 0;
  const MetaIoError error = ReadInteger(wide, false);
  value = static_cast<int32_t>(static_cast<uint32_t>(wide));
  return error;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::ReadU8(uint8_t& value) {
  int64_t wide = 0;
  const MetaIoError error = ReadInteger(wide, false);
  value = static_cast<uint8_t>(wide);
  misfit_numbers_ += static_cast<uint64_t>(wide) > UINT8_MAX;
  return error;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::ReadBool(bool& value) {
  int64_t wide = 0;
  const MetaIoError error = ReadInteger(wide, true);
  value = wide != 0;
  return error;
}

template <class Real>
[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::ReadReal(Real& value) {
  RETURN_IF_FAILED(NextElement());
  const bool is_wide_integer = item_.family == Family::Int64 || item_.family == Family::UInt64;
  if (is_wide_integer && !std::is_same_v<Real, double>) return Mismatch();
  switch (item_.family) {
    case Family::Integer:
    case Family::Int64: value = static_cast<Real>(item_.value); break;
    case Family::UInt64: value = static_cast<Real>(static_cast<uint64_t>(item_.value)); break;
    case Family::Float: value = std::bit_cast<float>(static_cast<uint32_t>(item_.value)); break;
    case Family::Double: value = static_cast<Real>(std::bit_cast<double>(item_.value)); break;
    default: return Mismatch();
  }
  Advance();
  return MetaIoError::SUCCESS;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::ReadRaw(ByteView& value) {
  RETURN_IF_FAILED(NextElement());
  if (item_.family != Family::Raw) return Mismatch();
  value = {item_.raw, static_cast<size_t>(item_.value)};
  Advance();
  return MetaIoError::SUCCESS;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::ReadString(std::string& value) {
  ByteView raw;
  RETURN_IF_FAILED(ReadRaw(raw));
  value.assign(reinterpret_cast<const char*>(raw.data()), raw.size());
  return MetaIoError::SUCCESS;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::BeginArray() {
  RETURN_IF_FAILED(NextElement());
  if (item_.family != Family::Array) return Mismatch();
  if (depth_ > 0) outer_.push_back(unread_);
  ++depth_;
  unread_ = static_cast<uint32_t>(item_.value);
  return MetaIoError::SUCCESS;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::EndArray() {
  if (depth_ == 0) return MetaIoError::ARRAY_STACK_IS_EMPTY;
  if (unread_ > 0) SkipItems(unread_);
  if (--depth_ > 0) {
    unread_ = outer_.back();
    outer_.pop_back();
    --unread_;
  }
  return MetaIoError::SUCCESS;
}

}  // namespace mochi
