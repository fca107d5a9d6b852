/*
 * Carries out a record class's operations from its table of fields: class checks, putting numbers
 * back in bounds, and reading and writing. Reading and writing pick the MessagePack walk or the
 * general one by the stream's actual class, then hand over to the walk templates. The bounds check
 * first finds out whether a type can hold a bound at all, remembers the answer, and descends only
 * where it is yes. Resetting a record and replacing a bad number both draw on the same defaults
 * object.
 */
#include "data/runtime/record_type.h"

#include <cstring>

#include "core/hash.h"
#include "data/runtime/record_walk.h"
#include "engine/base/exception.h"

namespace mochi {
namespace {

// Each walk is made once for any reader or writer, and once for the MessagePack ones.
template <class Walk>
MetaIoError WithWriter(IDataWriter& writer, Walk walk) {
  // One cast for a whole record gives the walk the concrete type, so overload resolution picks the
  // MessagePack forms, which pack fields inline instead of making a virtual call for each.
  if (auto* const msgpack = dynamic_cast<MsgPackDataWriter*>(&writer)) return walk(*msgpack);
  return walk(writer);
}

template <class Walk>
MetaIoError WithReader(IDataReader& reader, Walk walk) {
  if (auto* const msgpack = dynamic_cast<MsgPackDataReader*>(&reader)) return walk(*msgpack);
  return walk(reader);
}

double NumberAt(FieldType::Kind kind, const void* field) {
  switch (kind) {
    case FieldType::Kind::U8: return *static_cast<const uint8_t*>(field);
    case FieldType::Kind::I32: return *static_cast<const int32_t*>(field);
    case FieldType::Kind::U32: return *static_cast<const uint32_t*>(field);
    case FieldType::Kind::Float: return *static_cast<const float*>(field);
    // Only the number kinds may come here, as whatever is not listed above is read as a double.
    default: return *static_cast<const double*>(field);
  }
}

size_t SizeOf(FieldType::Kind kind) {
  switch (kind) {
    case FieldType::Kind::U8: return sizeof(uint8_t);
    case FieldType::Kind::Double: return sizeof(double);
    // I32, U32 and Float all take four bytes.
    default: return sizeof(uint32_t);
  }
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
  // The parent's list is copied, so the parent must be fully built before its child. Its fields
  // come first, which is the stored order.
  if (parent) fields_ = parent->fields_;
  fields_.insert(fields_.end(), own_fields.begin(), own_fields.end());
}

bool RecordType::IsA(const RecordType& base) const { return this == &base || (parent_ && parent_->IsA(base)); }

void RecordType::VerifyIsA(const RecordType& base) const {
  if (!IsA(base)) throw engine::Exception(::fmt::format("Invalid cast from {} to {}", name_, base.name_));
}

bool RecordType::HoldsBounds() const {
  // Worked out at the first question and kept, as the fields do not change after construction.
  if (holds_bounds_ < 0) {
    std::vector<const RecordType*> seen;
    holds_bounds_ = HoldsBounds(seen) ? 1 : 0;
  }
  return holds_bounds_ == 1;
}

// Records may hold lists of themselves, so each type is looked at once. A list of a base class may hold any class
// derived from it, which is looked at as it is met.
bool RecordType::HoldsBounds(std::vector<const RecordType*>& seen) const {
  // False here means only that this type adds nothing new: it is still being looked at further up,
  // or was found to hold no bound. Such a partial answer is not remembered for the inner type.
  if (std::ranges::find(seen, this) != seen.end()) return false;
  seen.push_back(this);
  for (const RecordField& field : fields_) {
    const FieldType& type = field.type.kind == FieldType::Kind::List ? field.type.list->element : field.type;
    if (field.marks.bound || type.kind == FieldType::Kind::Varying) return true;
    if (type.kind == FieldType::Kind::Record && type.record().HoldsBounds(seen)) return true;
  }
  return false;
}

void RecordType::KeepInBounds(void* record, const BoundFault& fault) const {
  if (HoldsBounds()) KeepInBounds(record, "", fault);
}

void RecordType::KeepInBounds(void* record, const std::string& path, const BoundFault& fault) const {
  // Descends into one held value, a field or a list element, and ignores plain ones. For element 2
  // of a list `bombs`, `where` is "bombs[2]", the inner call gets "bombs[2]." and its field
  // `force` is reported as "bombs[2].force".
  const auto in = [&](const RecordField& field, void* held, const std::string& where) {
    const FieldType& type = field.type.kind == FieldType::Kind::List ? field.type.list->element : field.type;
    if (type.kind == FieldType::Kind::Record) {
      const RecordType& inner = type.record();
      if (inner.HoldsBounds()) inner.KeepInBounds(held, where + ".", fault);
    } else if (type.kind == FieldType::Kind::Varying) {
      // The element's actual class decides which fields are checked, not the list's base class.
      const BaseMetaStruct* inner = static_cast<AnyRecord*>(held)->get();
      if (inner && inner->record_type().HoldsBounds()) {
        inner->record_type().KeepInBounds(const_cast<BaseMetaStruct*>(inner), where + ".", fault);
      }
    }
  };
  for (const RecordField& field : fields_) {
    void* const place = field.In(record);
    const std::string where = path + std::string(field.name);
    if (field.marks.bound) {
      const double value = NumberAt(field.type.kind, place);
      // NaN fails both comparisons, so it counts as outside.
      if (!field.marks.bound->Holds(value)) {
        // The fault is told before the default goes in, with the value that was rejected.
        fault(where, value);
        // The defaults object has the same layout, so the same offset finds the field's default.
        std::memcpy(place, field.In(defaults_), SizeOf(field.type.kind));
      }
    } else if (field.type.kind == FieldType::Kind::List) {
      const ListType& list = *field.type.list;
      const size_t size = list.size(place);
      for (size_t i = 0; i < size; ++i) {
        in(field, const_cast<void*>(list.at(place, i)), ::fmt::format("{}[{}]", where, i));
      }
    } else {
      in(field, place, where);
    }
  }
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
    // On failure this returns before the reset, and the record keeps its old values.
    RETURN_IF_FAILED(walk::BeginRecord(any));
    Reset(record);
    RETURN_IF_FAILED(walk::ReadFieldsOverDefaults(any, *this, record));
    return any.EndArray();
  });
}

MetaIoError RecordType::ReadFields(IDataReader& reader, void* record) const {
  // With no array to open first, the record is reset even if no field can then be read.
  Reset(record);
  return WithReader(reader, [&](auto& any) { return walk::ReadFieldsOverDefaults(any, *this, record); });
}

}  // namespace mochi
