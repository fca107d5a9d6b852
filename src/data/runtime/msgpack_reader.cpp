#include "data/runtime/msgpack_reader.h"

#include <bit>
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
  bool is_one_byte = false;  // The type byte is the whole item: no more bytes, no raw ones.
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
    for (Form& form : forms) {
      form.is_one_byte = form.size == 0 && form.family != Family::Invalid && form.family != Family::Raw;
    }
    return forms;
  }();
  return kForms[type];
}

namespace {

[[noreturn, gnu::noinline]] void ThrowBadType(uint8_t type, size_t position) {
  throw engine::Exception(::fmt::format("Invalid MessagePack type 0x{:02X} at byte {}", type, position));
}

// The number in the `kSize` bytes at `at`, big-endian.
template <int kSize>
[[gnu::always_inline]] inline int64_t Load(const uint8_t* at, bool is_signed) {
  uint64_t bits = 0;
  for (int i = 0; i < kSize; ++i) bits = bits << 8 | at[i];
  constexpr int kUnused = 64 - 8 * kSize;
  const auto value = static_cast<int64_t>(bits << kUnused);
  return is_signed ? value >> kUnused : static_cast<int64_t>(bits);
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

// Each item is decoded here from the table of forms: a call into the MessagePack library's parser for each item cost
// more than all the rest of reading a record. Most items are one byte, so those take the shortest way.
[[gnu::always_inline]] inline bool MsgPackDataReader::NextItem() {
  if (bytes_left() == 0) return false;
  const uint8_t type = bytes_[position_];
  const Form& form = FormOf(type);
  if (!form.is_one_byte) return NextLongerItem();
  ++position_;
  item_ = {type, form.family, form.is_signed ? static_cast<int8_t>(type) : type & form.mask, nullptr};
  return true;
}

[[gnu::noinline]] bool MsgPackDataReader::NextLongerItem() {
  const uint8_t* const at = bytes_.data() + position_;
  const uint8_t type = *at;
  const Form& form = FormOf(type);
  if (form.family == Family::Invalid) ThrowBadType(type, position_);

  const size_t after_type = bytes_left() - 1;
  if (form.size > after_type) return RunsPastTheEnd();
  int64_t value = type & form.mask;
  switch (form.size) {
    case 0: break;
    case 1: value = Load<1>(at + 1, form.is_signed); break;
    case 2: value = Load<2>(at + 1, form.is_signed); break;
    case 4: value = Load<4>(at + 1, form.is_signed); break;
    default: value = Load<8>(at + 1, form.is_signed); break;
  }
  size_t length = 1 + form.size;
  const uint8_t* raw = nullptr;
  if (form.family == Family::Raw) {
    if (static_cast<uint64_t>(value) > after_type - form.size) return RunsPastTheEnd();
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
  }
}

}  // namespace mochi
