#include "data/runtime/msgpack_reader.h"

#include <bit>
#include <limits>
#include <msgpack/null_visitor.hpp>
#include <msgpack/parse.hpp>
#include <msgpack/unpack.hpp>

#include "data/runtime/meta_helper.h"
#include "engine/base/exception.h"

namespace mochi {

using enum MetaIoError;

// What a type byte announces.
struct MsgPackDataReader::Form {
  const char* name = "";
  Family family = Family::Invalid;
};

const MsgPackDataReader::Form& MsgPackDataReader::FormOf(uint8_t type) {
  static constexpr auto kForms = [] {
    std::array<Form, 256> forms;
    const auto fixed = [&](int first, int last, const char* name, Family family) {
      for (int i = first; i <= last; ++i) forms[i] = {name, family};
    };
    fixed(0x00, 0x7F, "PositiveFixNum", Family::Integer);
    fixed(0x80, 0x8F, "FixMap", Family::Map);
    fixed(0x90, 0x9F, "FixArray", Family::Array);
    fixed(0xA0, 0xBF, "FixRaw", Family::Raw);
    fixed(0xE0, 0xFF, "NegativeFixNum", Family::Integer);
    forms[0xC0] = {"Nil", Family::Nil};
    forms[0xC2] = {"False", Family::Boolean};
    forms[0xC3] = {"True", Family::Boolean};
    forms[0xCA] = {"Float", Family::Float};
    forms[0xCB] = {"Double", Family::Double};
    forms[0xCC] = {"UInt8", Family::Integer};
    forms[0xCD] = {"UInt16", Family::Integer};
    forms[0xCE] = {"UInt32", Family::Integer};
    forms[0xCF] = {"UInt64", Family::UInt64};
    forms[0xD0] = {"Int8", Family::Integer};
    forms[0xD1] = {"Int16", Family::Integer};
    forms[0xD2] = {"Int32", Family::Integer};
    forms[0xD3] = {"Int64", Family::Int64};
    forms[0xDA] = {"Raw16", Family::Raw};
    forms[0xDB] = {"Raw32", Family::Raw};
    forms[0xDC] = {"Array16", Family::Array};
    forms[0xDD] = {"Array32", Family::Array};
    forms[0xDE] = {"Map16", Family::Map};
    forms[0xDF] = {"Map32", Family::Map};
    return forms;
  }();
  return kForms[type];
}

namespace {

[[noreturn, gnu::noinline]] void ThrowBadType(uint8_t type, size_t position) {
  throw engine::Exception(::fmt::format("Invalid MessagePack type 0x{:02X} at byte {}", type, position));
}

// Takes what the library's parser makes of one item, and stops it there: an array or a map gives only its count, and
// its elements are left for the reads that follow.
struct ItemVisitor : msgpack::null_visitor {
  void init() {}
  bool Take(int64_t value, const char* raw = nullptr) {
    item_value = value;
    item_raw = reinterpret_cast<const uint8_t*>(raw);
    return false;
  }

  bool visit_nil() { return Take(0); }
  bool visit_boolean(bool value) { return Take(value); }
  bool visit_positive_integer(uint64_t value) { return Take(static_cast<int64_t>(value)); }
  bool visit_negative_integer(int64_t value) { return Take(value); }
  bool visit_float32(float value) { return Take(std::bit_cast<uint32_t>(value)); }
  bool visit_float64(double value) { return Take(std::bit_cast<int64_t>(value)); }
  bool visit_str(const char* bytes, uint32_t length) { return Take(length, bytes); }
  bool start_array(uint32_t count) { return Take(count); }
  bool start_map(uint32_t count) { return Take(count); }

  int64_t item_value = 0;
  const uint8_t* item_raw = nullptr;
};

// One to a thread, as the parser's stack costs an allocation to make; a reader is used by one thread at a time.
struct ItemParser {
  ItemVisitor visitor;
  msgpack::detail::parse_helper<ItemVisitor> parser{visitor};
};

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

// The type byte is checked first, as the library also knows the newer forms (str8, bin, ext), which are not ours.
[[gnu::always_inline]] inline bool MsgPackDataReader::NextItem() {
  if (bytes_left() == 0) return false;
  const uint8_t type = bytes_[position_];
  const Form& form = FormOf(type);
  if (form.family == Family::Invalid) ThrowBadType(type, position_);

  thread_local ItemParser item_parser;
  item_parser.parser.init();
  size_t end = position_;
  const auto outcome = item_parser.parser.execute(reinterpret_cast<const char*>(bytes_.data()), bytes_.size(), end);
  if (outcome != msgpack::PARSE_STOP_VISITOR) {  // The item runs past the end of the bytes.
    position_ = bytes_.size();
    return false;
  }
  position_ = end + 1;  // Where the parser stopped is the item's last byte.
  item_ = {type, form.family, item_parser.visitor.item_value, item_parser.visitor.item_raw};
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
