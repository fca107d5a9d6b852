#include "data/runtime/record_type.h"

#include <cstring>

#include "core/hash.h"
#include "data/runtime/meta_helper.h"
#include "engine/base/exception.h"
#include "engine/base/scope_exit.h"

namespace mochi {
namespace {

using enum MetaIoError;
using Kind = FieldType::Kind;

// Far deeper than any real data, and far shallower than the stack.
constexpr int kMaxListDepth = 64;
// An element takes one byte of data, but may take hundreds of memory.
constexpr size_t kMaxReserved = 16384;

template <class T>
const T& As(const void* value) {
  return *static_cast<const T*>(value);
}

template <class T>
T& As(void* value) {
  return *static_cast<T*>(value);
}

MetaIoError WriteList(IDataWriter& writer, const ListType& type, const void* list);
MetaIoError ReadList(IDataReader& reader, const ListType& type, void* list);
MetaIoError ReadOverDefaults(IDataReader& reader, const RecordType& type, void* record);

MetaIoError WriteEnum(IDataWriter& writer, const void* value) {
  int32_t number = 0;
  std::memcpy(&number, value, sizeof number);
  return writer.WriteI32(number);
}

[[gnu::always_inline]] inline MetaIoError WriteValue(IDataWriter& writer, const FieldType& type, const void* value) {
  switch (type.kind) {
    case Kind::U8: return writer.WriteU8(As<uint8_t>(value));
    case Kind::I32: return writer.WriteI32(As<int32_t>(value));
    case Kind::U32: return writer.WriteU32(As<uint32_t>(value));
    case Kind::Bool: return writer.WriteBool(As<bool>(value));
    case Kind::Float: return writer.WriteFloat(As<float>(value));
    case Kind::Double: return writer.WriteDouble(As<double>(value));
    case Kind::String: return writer.WriteString(As<std::string>(value));
    case Kind::Enum: return WriteEnum(writer, value);
    case Kind::Record: return type.record().Write(writer, value);
    case Kind::Varying: return MetaHelper::writeGeneric(writer, *As<AnyRecord>(value).get());
    case Kind::List: return WriteList(writer, *type.list, value);
  }
}

MetaIoError WriteList(IDataWriter& writer, const ListType& type, const void* list) {
  const size_t size = type.size(list);
  RETURN_IF_FAILED(writer.BeginArray(static_cast<int32_t>(size)));
  for (size_t i = 0; i < size; ++i) RETURN_IF_FAILED(WriteValue(writer, type.element, type.at(list, i)));
  return writer.EndArray();
}

MetaIoError ReadEnum(IDataReader& reader, void* value) {
  int32_t number = 0;
  RETURN_IF_FAILED(reader.ReadI32(number));
  std::memcpy(value, &number, sizeof number);
  return SUCCESS;
}

MetaIoError ReadVarying(IDataReader& reader, const RecordType& base, AnyRecord& value) {
  MetaIoError error = SUCCESS;
  std::unique_ptr<BaseMetaStruct> record = MetaHelper::readGeneric(reader, error);
  if (!record) return error;
  record->record_type().VerifyIsA(base);
  value = AnyRecord(std::move(record));
  return SUCCESS;
}

// The value holds its default: the outermost record was reset, and list elements are new.
[[gnu::always_inline]] inline MetaIoError ReadValue(IDataReader& reader, const FieldType& type, void* value) {
  switch (type.kind) {
    case Kind::U8: return reader.ReadU8(As<uint8_t>(value));
    case Kind::I32: return reader.ReadI32(As<int32_t>(value));
    case Kind::U32: return reader.ReadU32(As<uint32_t>(value));
    case Kind::Bool: return reader.ReadBool(As<bool>(value));
    case Kind::Float: return reader.ReadFloat(As<float>(value));
    case Kind::Double: return reader.ReadDouble(As<double>(value));
    case Kind::String: return reader.ReadString(As<std::string>(value));
    case Kind::Enum: return ReadEnum(reader, value);
    case Kind::Record: return ReadOverDefaults(reader, type.record(), value);
    case Kind::Varying: return ReadVarying(reader, type.record(), As<AnyRecord>(value));
    case Kind::List: return ReadList(reader, *type.list, value);
  }
}

// Only through a list can a record hold its own kind, so this is where the data's nesting is bounded.
MetaIoError ReadList(IDataReader& reader, const ListType& type, void* list) {
  thread_local int depth = 0;
  if (depth == kMaxListDepth) return FAIL_READ;
  ++depth;
  const engine::ScopeExit leave([] { --depth; });

  int32_t size = 0;
  RETURN_IF_FAILED(reader.BeginArray());
  RETURN_IF_FAILED(reader.GetArraySize(size));
  type.reserve(list, std::min({static_cast<size_t>(size), reader.bytes_left(), kMaxReserved}));
  for (int32_t i = 0; i < size; ++i) {
    if (const MetaIoError error = ReadValue(reader, type.element, type.append(list)); error != SUCCESS) {
      type.resize(list, i);
      return error;
    }
  }
  return reader.EndArray();
}

// Tells a field that is not there from one that is there but cut short: both report DATA_MISSING.
bool IsAbsent(const RecordField& field, MetaIoError error, bool consumed_bytes) {
  return !consumed_bytes && error == (field.type.kind == Kind::Record ? DATA_MISSING0 : DATA_MISSING);
}

MetaIoError ReadFieldsOverDefaults(IDataReader& reader, const RecordType& type, void* record) {
  for (const RecordField& field : type.fields()) {
    const size_t bytes_before = field.marks.optional ? reader.bytes_left() : 0;
    const MetaIoError error = ReadValue(reader, field.type, field.In(record));
    if (error == SUCCESS) continue;
    return field.marks.optional && IsAbsent(field, error, reader.bytes_left() != bytes_before) ? SUCCESS : error;
  }
  return SUCCESS;
}

MetaIoError BeginRecord(IDataReader& reader) {
  const MetaIoError error = reader.BeginArray();
  return error == DATA_MISSING ? DATA_MISSING0 : error;
}

MetaIoError ReadOverDefaults(IDataReader& reader, const RecordType& type, void* record) {
  RETURN_IF_FAILED(BeginRecord(reader));
  RETURN_IF_FAILED(ReadFieldsOverDefaults(reader, type, record));
  return reader.EndArray();
}

}  // namespace

RecordType::RecordType(std::string_view name, const RecordType* parent, const void* defaults, Operations operations,
                       std::span<const RecordField> own_fields)
    : name_(name), class_id_(Hash::CRC28(name)), parent_(parent), defaults_(defaults), operations_(operations) {
  if (parent) fields_ = parent->fields_;
  fields_.insert(fields_.end(), own_fields.begin(), own_fields.end());
}

bool RecordType::IsA(const RecordType& base) const { return this == &base || (parent_ && parent_->IsA(base)); }

void RecordType::VerifyIsA(const RecordType& base) const {
  if (!IsA(base)) throw engine::Exception(::fmt::format("Invalid cast from {} to {}", name_, base.name_));
}

MetaIoError RecordType::Write(IDataWriter& writer, const void* record) const {
  RETURN_IF_FAILED(writer.BeginArray(static_cast<int32_t>(fields_.size())));
  RETURN_IF_FAILED(WriteFields(writer, record));
  return writer.EndArray();
}

MetaIoError RecordType::WriteFields(IDataWriter& writer, const void* record) const {
  for (const RecordField& field : fields_) RETURN_IF_FAILED(WriteValue(writer, field.type, field.In(record)));
  return SUCCESS;
}

MetaIoError RecordType::Read(IDataReader& reader, void* record) const {
  RETURN_IF_FAILED(BeginRecord(reader));
  RETURN_IF_FAILED(ReadFields(reader, record));
  return reader.EndArray();
}

MetaIoError RecordType::ReadFields(IDataReader& reader, void* record) const {
  Reset(record);
  return ReadFieldsOverDefaults(reader, *this, record);
}

}  // namespace mochi
