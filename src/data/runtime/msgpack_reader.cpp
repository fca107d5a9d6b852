#include "data/runtime/msgpack_reader.h"

#include <bit>
#include <cstring>
#include <limits>

#include "data/runtime/meta_helper.h"
#include "engine/base/exception.h"

namespace mochi {

using enum MetaIoError;

// What a type byte announces: the family, and where the item's number is. A form of `size` 0 has it in the type byte
// (masked, or the whole byte as a signed one); the others in the `size` bytes after it, big-endian.
struct MsgPackDataReader::Form {
  const char* name = "";
  Family family = Family::Invalid;
  uint8_t size = 0;
  bool is_signed = false;
  uint8_t mask = 0;
};

const MsgPackDataReader::Form& MsgPackDataReader::FormOf(uint8_t type) {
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

namespace {

[[noreturn, gnu::noinline]] void ThrowBadType(uint8_t type, size_t position) {
  throw engine::Exception(::fmt::format("Invalid MessagePack type 0x{:02X} at byte {}", type, position));
}

// The number in the `size` bytes at `at`, big-endian, where they may be the last ones.
[[gnu::noinline]] int64_t LoadNearTheEnd(const uint8_t* at, int size, bool is_signed) {
  uint64_t bits = 0;
  for (int i = 0; i < size; ++i) bits = bits << 8 | at[i];
  const int unused = 64 - 8 * size;
  return is_signed ? static_cast<int64_t>(bits << unused) >> unused : static_cast<int64_t>(bits);
}

}  // namespace

void MsgPackDataReader::reset(ByteView bytes) {
  bytes_ = bytes;
  setPos(0);
}

void MsgPackDataReader::setPos(size_t position) {
  position_ = std::min(position, bytes_.size());
  item_ = {};
  depth_ = 0;
  unread_ = 0;
  outer_.clear();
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
  item_ = {type, form.family, value, raw};
  return true;
}

bool MsgPackDataReader::RunsPastTheEnd() {
  position_ = bytes_.size();
  return false;
}

[[gnu::always_inline]] inline MetaIoError MsgPackDataReader::NextElement() {
  if (depth_ > 0 && unread_ == 0) return DATA_MISSING;
  return NextItem() ? SUCCESS : FAIL_READ;
}

void MsgPackDataReader::Advance() {
  if (depth_ > 0) --unread_;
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
  value = {item_.raw, static_cast<size_t>(item_.value)};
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
  if (depth_ > 0) outer_.push_back(unread_);
  ++depth_;
  unread_ = static_cast<uint32_t>(item_.value);
  return SUCCESS;
}

MetaIoError MsgPackDataReader::GetArraySize(int32_t& size) {
  if (item_.family != Family::Array) return Mismatch();
  size = static_cast<int32_t>(std::min<int64_t>(item_.value, std::numeric_limits<int32_t>::max()));
  return SUCCESS;
}

MetaIoError MsgPackDataReader::EndArray() {
  if (depth_ == 0) return ARRAY_STACK_IS_EMPTY;
  if (unread_ > 0) SkipItems(unread_);
  if (--depth_ > 0) {
    unread_ = outer_.back();
    outer_.pop_back();
    --unread_;
  }
  return SUCCESS;
}

// A count in place of recursion, as the data decides how deep it nests.
void MsgPackDataReader::SkipItems(uint64_t count) {
  for (; count > 0 && NextItem(); --count) {
    const auto length = static_cast<uint64_t>(item_.value);
    if (item_.family == Family::Array) count += length;
    if (item_.family == Family::Map) count += 2 * length;
  }
}

}  // namespace mochi
