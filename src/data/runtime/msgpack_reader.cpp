#include "data/runtime/msgpack_reader.h"

#include <bit>
#include <limits>

#include "data/runtime/meta_helper.h"
#include "engine/base/exception.h"

namespace mochi {

using enum MetaIoError;

// What a type byte announces.
struct MsgPackDataReader::Form {
  const char* name = "";
  Family family = Family::Invalid;
  uint8_t width = 0;  // Of the big-endian value that follows.
  bool is_signed = false;
  int8_t value = 0;  // Of a form that holds it in the type byte.
};

const MsgPackDataReader::Form& MsgPackDataReader::FormOf(uint8_t type) {
  static constexpr auto kForms = [] {
    std::array<Form, 256> forms;
    const auto fixed = [&](int first, int last, const char* name, Family family, int lowest = 0) {
      for (int i = first; i <= last; ++i) forms[i] = {name, family, 0, false, static_cast<int8_t>(lowest + i - first)};
    };
    fixed(0x00, 0x7F, "PositiveFixNum", Family::Integer);
    fixed(0x80, 0x8F, "FixMap", Family::Map);
    fixed(0x90, 0x9F, "FixArray", Family::Array);
    fixed(0xA0, 0xBF, "FixRaw", Family::Raw);
    fixed(0xE0, 0xFF, "NegativeFixNum", Family::Integer, -32);
    forms[0xC0] = {"Nil", Family::Nil};
    forms[0xC2] = {"False", Family::Boolean};
    forms[0xC3] = {.name = "True", .family = Family::Boolean, .value = 1};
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

namespace {

[[noreturn, gnu::noinline]] void ThrowBadType(uint8_t type, size_t position) {
  throw engine::Exception(::fmt::format("Invalid MessagePack type 0x{:02X} at byte {}", type, position));
}

// Reads the number after a type byte, and moves the position past both.
template <class Bits>
int64_t TakeBigEndian(const uint8_t* bytes, bool is_signed, size_t& position) {
  Bits bits = 0;
  for (size_t i = 0; i < sizeof bits; ++i) bits = static_cast<Bits>(bits << 8 | bytes[i]);
  position += 1 + sizeof bits;
  return is_signed ? static_cast<std::make_signed_t<Bits>>(bits) : static_cast<int64_t>(bits);
}

}  // namespace

void MsgPackDataReader::reset(ByteView bytes) {
  bytes_ = bytes;
  setPos(0);
}

void MsgPackDataReader::setPos(size_t position) {
  position_ = std::min(position, bytes_.size());
  item_ = {};
  unread_.clear();
}

[[gnu::always_inline]] inline bool MsgPackDataReader::NextItem() {
  if (bytes_left() == 0) return false;
  const uint8_t type = bytes_[position_];
  const Form& form = FormOf(type);
  if (form.family == Family::Invalid) ThrowBadType(type, position_);
  if (form.width >= bytes_left()) {
    position_ = bytes_.size();
    return false;
  }

  const uint8_t* const tail = bytes_.data() + position_ + 1;
  int64_t value = form.value;
  // Each case moves on by a constant, so the next item's place need not wait for the table.
  switch (form.width) {
    case 0: position_ += 1; break;
    case 1: value = TakeBigEndian<uint8_t>(tail, form.is_signed, position_); break;
    case 2: value = TakeBigEndian<uint16_t>(tail, form.is_signed, position_); break;
    case 4: value = TakeBigEndian<uint32_t>(tail, form.is_signed, position_); break;
    default: value = TakeBigEndian<uint64_t>(tail, form.is_signed, position_); break;
  }
  item_ = {type, form.family, value};
  return true;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::NextElement() {
  if (!unread_.empty() && unread_.back() == 0) return DATA_MISSING;
  return NextItem() ? SUCCESS : FAIL_READ;
}

void MsgPackDataReader::Advance() {
  if (!unread_.empty()) --unread_.back();
}

[[gnu::noinline]] MetaIoError MsgPackDataReader::Mismatch() const {
  (warn_ ? *warn_ : MetaHelper::LogWarn)(std::string("Got type: ") + FormOf(item_.type).name);
  return TYPE_DONT_MATCH;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::ReadInteger(int64_t& value, bool or_boolean) {
  RETURN_IF_FAILED(NextElement());
  Advance();
  if (item_.family != Family::Integer && !(or_boolean && item_.family == Family::Boolean)) return Mismatch();
  value = item_.value;
  return SUCCESS;
}

MetaIoError MsgPackDataReader::ReadU32(uint32_t& value) {
  int64_t wide = 0;
  const MetaIoError error = ReadInteger(wide, false);
  value = static_cast<uint32_t>(wide);
  return error;
}

MetaIoError MsgPackDataReader::ReadI32(int32_t& value) {
  uint32_t bits = 0;
  const MetaIoError error = ReadU32(bits);
  value = static_cast<int32_t>(bits);
  return error;
}

MetaIoError MsgPackDataReader::ReadU8(uint8_t& value) {
  uint32_t bits = 0;
  const MetaIoError error = ReadU32(bits);
  value = static_cast<uint8_t>(bits);
  return error;
}

MetaIoError MsgPackDataReader::ReadBool(bool& value) {
  int64_t wide = 0;
  const MetaIoError error = ReadInteger(wide, true);
  value = wide != 0;
  return error;
}

template <class Real>
MetaIoError MsgPackDataReader::ReadReal(Real& value) {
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
  return SUCCESS;
}

MetaIoError MsgPackDataReader::ReadFloat(float& value) { return ReadReal(value); }

MetaIoError MsgPackDataReader::ReadDouble(double& value) { return ReadReal(value); }

MetaIoError MsgPackDataReader::ReadRaw(ByteView& value) {
  RETURN_IF_FAILED(NextElement());
  if (item_.family != Family::Raw) return Mismatch();
  const auto length = static_cast<size_t>(item_.value);
  if (length > bytes_left()) return FAIL_READ;
  value = bytes_.subspan(position_, length);
  position_ += length;
  Advance();
  return SUCCESS;
}

MetaIoError MsgPackDataReader::ReadString(std::string& value) {
  ByteView raw;
  RETURN_IF_FAILED(ReadRaw(raw));
  value.assign(reinterpret_cast<const char*>(raw.data()), raw.size());
  return SUCCESS;
}

MetaIoError MsgPackDataReader::BeginArray() {
  RETURN_IF_FAILED(NextElement());
  if (item_.family != Family::Array) return Mismatch();
  unread_.push_back(static_cast<uint32_t>(item_.value));
  return SUCCESS;
}

MetaIoError MsgPackDataReader::GetArraySize(int32_t& size) {
  if (item_.family != Family::Array) return Mismatch();
  size = static_cast<int32_t>(std::min<int64_t>(item_.value, std::numeric_limits<int32_t>::max()));
  return SUCCESS;
}

MetaIoError MsgPackDataReader::EndArray() {
  if (unread_.empty()) return ARRAY_STACK_IS_EMPTY;
  if (unread_.back() > 0) SkipItems(unread_.back());
  unread_.pop_back();
  Advance();
  return SUCCESS;
}

// A count in place of recursion, as the data decides how deep it nests.
void MsgPackDataReader::SkipItems(uint64_t count) {
  for (; count > 0 && NextItem(); --count) {
    const auto length = static_cast<uint64_t>(item_.value);
    if (item_.family == Family::Array) count += length;
    if (item_.family == Family::Map) count += 2 * length;
    if (item_.family == Family::Raw) position_ += std::min<uint64_t>(length, bytes_left());
  }
}

}  // namespace mochi
