#include "data/runtime/record_type.h"

#include "core/hash.h"
#include "data/runtime/record_walk.h"
#include "engine/base/exception.h"

namespace mochi {
namespace {

// Each walk is made once for any reader or writer, and once for the MessagePack ones.
template <class Walk>
MetaIoError WithWriter(IDataWriter& writer, Walk walk) {
  if (auto* const msgpack = dynamic_cast<MsgPackDataWriter*>(&writer)) return walk(*msgpack);
  return walk(writer);
}

template <class Walk>
MetaIoError WithReader(IDataReader& reader, Walk walk) {
  if (auto* const msgpack = dynamic_cast<MsgPackDataReader*>(&reader)) return walk(*msgpack);
  return walk(reader);
}

}  // namespace

RecordType::RecordType(std::string_view name, const RecordType* parent, const void* defaults, Operations operations,
                       Walks walks, std::span<const RecordField> own_fields)
    : name_(name),
      class_id_(Hash::CRC28(name)),
      parent_(parent),
      defaults_(defaults),
      operations_(operations),
      walks_(walks) {
  if (parent) fields_ = parent->fields_;
  fields_.insert(fields_.end(), own_fields.begin(), own_fields.end());
}

bool RecordType::IsA(const RecordType& base) const { return this == &base || (parent_ && parent_->IsA(base)); }

void RecordType::VerifyIsA(const RecordType& base) const {
  if (!IsA(base)) throw engine::Exception(::fmt::format("Invalid cast from {} to {}", name_, base.name_));
}

MetaIoError RecordType::Write(IDataWriter& writer, const void* record) const {
  return WithWriter(writer, [&](auto& any) { return walk::WriteRecord(any, *this, record); });
}

MetaIoError RecordType::WriteFields(IDataWriter& writer, const void* record) const {
  return WithWriter(writer, [&](auto& any) { return walk::WriteFields(any, *this, record); });
}

// The record is reset only once its array is there.
MetaIoError RecordType::Read(IDataReader& reader, void* record) const {
  return WithReader(reader, [&](auto& any) {
    RETURN_IF_FAILED(walk::BeginRecord(any));
    Reset(record);
    RETURN_IF_FAILED(walk::ReadFieldsOverDefaults(any, *this, record));
    return any.EndArray();
  });
}

MetaIoError RecordType::ReadFields(IDataReader& reader, void* record) const {
  Reset(record);
  return WithReader(reader, [&](auto& any) { return walk::ReadFieldsOverDefaults(any, *this, record); });
}

}  // namespace mochi
