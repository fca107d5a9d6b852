/*
 * Forwards each call on a record to the table that its virtual record_type() returns, so a base
 * reference is enough to copy, read or write the whole derived record.
 */
#include "data/runtime/record.h"

#include "data/runtime/record_type.h"

namespace mochi {

uint32_t BaseMetaStruct::CLASS_ID() const { return record_type().class_id(); }

int32_t BaseMetaStruct::getFieldsCount() const { return static_cast<int32_t>(record_type().fields().size()); }

void BaseMetaStruct::reset() { record_type().Reset(this); }

void BaseMetaStruct::copy(const BaseMetaStruct& source) {
  // Assign takes untyped pointers and goes by this record's own table, so the classes are checked
  // first: a derived source passes, a base one throws.
  source.record_type().VerifyIsA(record_type());
  record_type().Assign(this, &source);
}

std::unique_ptr<BaseMetaStruct> BaseMetaStruct::clone() const {
  std::unique_ptr<BaseMetaStruct> twin = record_type().Create();
  // Both have the same class, so the check in copy passes.
  twin->copy(*this);
  return twin;
}

MetaIoError BaseMetaStruct::write(IDataWriter& writer) const { return record_type().Write(writer, this); }

MetaIoError BaseMetaStruct::read(IDataReader& reader) { return record_type().Read(reader, this); }

MetaIoError BaseMetaStruct::writeFields(IDataWriter& writer) const { return record_type().WriteFields(writer, this); }

MetaIoError BaseMetaStruct::readFields(IDataReader& reader) { return record_type().ReadFields(reader, this); }

}  // namespace mochi
