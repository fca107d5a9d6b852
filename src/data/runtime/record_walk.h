// The reading and writing of a record's fields, made by the compiler from the list of its fields, once for any reader
// or writer and once for the MessagePack ones, whose every call is then a direct one: the MessagePack writer's packer
// encodes a whole record inline, uncounted. Each C++ type of a field below is one of define_record.h's kFieldType,
// stored as record_type.h's FieldType says.
#pragma once

#include "data/runtime/meta_helper.h"
#include "data/runtime/msgpack_reader.h"
#include "data/runtime/msgpack_writer.h"
#include "data/runtime/record_type.h"
#include "engine/base/scope_exit.h"

namespace mochi {

// A field as the list of fields names it, with its marks (define_record.h).
template <class T>
struct MarkedField {
  const T* field;
  FieldMarks marks;
};

template <class T>
MarkedField<T> Marked(const T& field) {
  return {&field};
}
template <class T>
MarkedField<T> Marked(MarkedField<T> marked) {
  return marked;
}

}  // namespace mochi

namespace mochi::walk {

// Far deeper than any real data, and far shallower than the stack.
inline constexpr int kMaxListDepth = 64;
// An element takes one byte of data, but may take hundreds of memory.
inline constexpr size_t kMaxReserved = 16384;

template <class T>
concept IsRecord = requires { T::Type(); };

using Packer = MsgPackDataWriter::Packer;

// The kinds of field that the reader, the writer and the packer have a call for.
#define MOCHI_FIELD_CALLS(Given, Taken, Name)                                                         \
  template <class Writer>                                                                             \
  MetaIoError Write(Writer& writer, Given value) {                                                    \
    return writer.Write##Name(value);                                                                 \
  }                                                                                                   \
  [[gnu::always_inline]] inline void Pack(Packer& packer, Given value) { packer.Write##Name(value); } \
  template <class Reader>                                                                             \
  [[gnu::always_inline]] MetaIoError Read(Reader& reader, Taken value) {                              \
    return reader.Read##Name(value);                                                                  \
  }
MOCHI_FIELD_CALLS(uint8_t, uint8_t&, U8)
MOCHI_FIELD_CALLS(int32_t, int32_t&, I32)
MOCHI_FIELD_CALLS(uint32_t, uint32_t&, U32)
MOCHI_FIELD_CALLS(bool, bool&, Bool)
MOCHI_FIELD_CALLS(float, float&, Float)
MOCHI_FIELD_CALLS(double, double&, Double)
MOCHI_FIELD_CALLS(const std::string&, std::string&, String)
#undef MOCHI_FIELD_CALLS

template <class Writer, engine::NamedEnum E>
MetaIoError Write(Writer& writer, E value) {
  return writer.WriteI32(static_cast<int32_t>(value));
}
template <engine::NamedEnum E>
[[gnu::always_inline]] void Pack(Packer& packer, E value) {
  packer.WriteI32(static_cast<int32_t>(value));
}
template <class Writer>
MetaIoError WriteRecord(Writer& writer, const RecordType& type, const void* record);
template <class Reader>
MetaIoError ReadOverDefaults(Reader& reader, const RecordType& type, void* record);

template <class Writer, IsRecord T>
MetaIoError Write(Writer& writer, const T& record) {
  return WriteRecord(writer, T::Type(), &record);
}
template <class Writer, class Base>
MetaIoError Write(Writer& writer, const Varying<Base>& value) {
  return MetaHelper::writeGeneric(writer, *value.get());
}
template <class Writer, class T>
MetaIoError Write(Writer& writer, const std::vector<T>& list) {
  RETURN_IF_FAILED(writer.BeginArray(static_cast<int32_t>(list.size())));
  for (const T& element : list) RETURN_IF_FAILED(Write(writer, element));
  return writer.EndArray();
}

// A packer goes into the walk of a record by value and comes out by value, as the walk's own copy is what the compiler
// keeps in registers (see Packer).
inline Packer PackFields(Packer packer, const RecordType& type, const void* record);

inline Packer PackRecord(Packer packer, const RecordType& type, const void* record) {
  packer.BeginArray(static_cast<uint32_t>(type.fields().size()));
  return PackFields(packer, type, record);
}

template <IsRecord T>
void Pack(Packer& packer, const T& record) {
  packer = PackRecord(packer, T::Type(), &record);
}
// As MetaHelper::writeGeneric writes it.
template <class Base>
void Pack(Packer& packer, const Varying<Base>& value) {
  const RecordType& type = value->record_type();
  packer.BeginArray(static_cast<uint32_t>(type.fields().size() + 1));
  packer.WriteU32(type.class_id());
  packer = PackFields(packer, type, value.get());
}
template <class T>
void Pack(Packer& packer, const std::vector<T>& list) {
  packer.BeginArray(static_cast<uint32_t>(list.size()));
  if constexpr (IsRecord<T>) {
    const RecordType& type = T::Type();
    for (const T& element : list) packer = PackRecord(packer, type, &element);
  } else {
    for (const T& element : list) Pack(packer, element);
  }
}

// The value holds its default: the outermost record was reset, and list elements are new.
template <class Reader, engine::NamedEnum E>
[[gnu::always_inline]] MetaIoError Read(Reader& reader, E& value) {
  int32_t number = 0;
  RETURN_IF_FAILED(reader.ReadI32(number));
  value = static_cast<E>(number);
  return MetaIoError::SUCCESS;
}
template <class Reader, IsRecord T>
MetaIoError Read(Reader& reader, T& record) {
  return ReadOverDefaults(reader, T::Type(), &record);
}
template <class Reader, class Base>
MetaIoError Read(Reader& reader, Varying<Base>& value) {
  MetaIoError error = MetaIoError::SUCCESS;
  std::unique_ptr<BaseMetaStruct> record = MetaHelper::readGeneric(reader, error);
  if (!record) return error;
  record->record_type().VerifyIsA(Base::Type());
  static_cast<AnyRecord&>(value) = AnyRecord(std::move(record));
  return MetaIoError::SUCCESS;
}

// How deep the lists being read are nested, over all their kinds.
inline int& ListDepth() {
  thread_local int depth = 0;
  return depth;
}

// Only through a list can a record hold its own kind, so this is where the data's nesting is bounded.
template <class Reader, class T>
MetaIoError Read(Reader& reader, std::vector<T>& list) {
  int& depth = ListDepth();
  if (depth == kMaxListDepth) return MetaIoError::FAIL_READ;
  ++depth;
  const engine::ScopeExit leave([&depth] { --depth; });

  int32_t size = 0;
  RETURN_IF_FAILED(reader.BeginArray());
  RETURN_IF_FAILED(reader.GetArraySize(size));
  list.reserve(std::min({static_cast<size_t>(size), reader.bytes_left(), kMaxReserved}));
  for (int32_t i = 0; i < size; ++i) {
    if (const MetaIoError error = Read(reader, list.emplace_back()); error != MetaIoError::SUCCESS) {
      list.resize(i);
      return error;
    }
  }
  return reader.EndArray();
}

// The fields of a record and of its bases are shown to one walker, class by class, inherited ones first.
template <class Writer>
class FieldWriter {
 public:
  explicit FieldWriter(Writer& writer) : writer_(writer) {}

  // Stops at the first error.
  void operator()(const auto&... fields) {
    if (error_ == MetaIoError::SUCCESS) static_cast<void>((Put(*Marked(fields).field) && ...));
  }
  MetaIoError error() const { return error_; }

 private:
  template <class T>
  [[gnu::always_inline]] bool Put(const T& field) {
    error_ = Write(writer_, field);
    return error_ == MetaIoError::SUCCESS;
  }

  Writer& writer_;
  MetaIoError error_ = MetaIoError::SUCCESS;
};

// Writing into memory cannot fail, and the walk writes exactly the items that each array announces.
class FieldPacker {
 public:
  explicit FieldPacker(Packer& packer) : packer_(packer) {}

  void operator()(const auto&... fields) {
    Packer packer = packer_;  // A copy whose address no call is given, as Packer asks.
    (Pack(packer, *Marked(fields).field), ...);
    packer_ = packer;
  }

 private:
  Packer& packer_;
};

// A field marked optional that is not there ends the record, with success. One that is there but cut short also
// reports that a value is missing, but it took some bytes first.
template <class Reader>
class FieldReader {
 public:
  explicit FieldReader(Reader& reader) : reader_(reader) {}

  // The reader is taken once, as a field stored could otherwise be the walker's own reference to it.
  void operator()(const auto&... fields) {
    Reader& reader = reader_;
    if (!has_ended_) static_cast<void>((Take(reader, *Marked(fields).field, Marked(fields).marks.optional) && ...));
  }
  MetaIoError error() const { return error_; }

 private:
  template <class T>
  [[gnu::always_inline]] bool Take(Reader& reader, const T& field, bool is_optional) {
    const size_t bytes_before = is_optional ? reader.bytes_left() : 0;
    // The list is shown the fields of a record that is not const.
    const MetaIoError error = Read(reader, const_cast<T&>(field));
    if (error == MetaIoError::SUCCESS) return true;
    constexpr MetaIoError kAbsent = IsRecord<T> ? MetaIoError::DATA_MISSING0 : MetaIoError::DATA_MISSING;
    const bool is_absent = error == kAbsent && reader.bytes_left() == bytes_before;
    error_ = is_optional && is_absent ? MetaIoError::SUCCESS : error;
    has_ended_ = true;
    return false;
  }

  Reader& reader_;
  MetaIoError error_ = MetaIoError::SUCCESS;
  bool has_ended_ = false;
};

// `Record` is const void to write, void to read.
template <class T, class Walker, class Record>
void WalkFields(Walker& walker, Record* record) {
  if constexpr (!std::is_same_v<typename T::ParentRecord, BaseMetaStruct>) T::ParentRecord::Type().Walk(walker, record);
  static_cast<const T*>(record)->ListFields(walker);
}

template <class T>
constexpr RecordType::Walks kWalks{
    .write = &WalkFields<T, FieldWriter<IDataWriter>, const void>,
    .pack = &WalkFields<T, FieldPacker, const void>,
    .read = &WalkFields<T, FieldReader<IDataReader>, void>,
    .read_msgpack = &WalkFields<T, FieldReader<MsgPackDataReader>, void>,
};

template <class Writer>
MetaIoError WriteFields(Writer& writer, const RecordType& type, const void* record) {
  FieldWriter<Writer> walker(writer);
  type.Walk(walker, record);
  return walker.error();
}

template <class Writer>
MetaIoError WriteRecord(Writer& writer, const RecordType& type, const void* record) {
  RETURN_IF_FAILED(writer.BeginArray(static_cast<int32_t>(type.fields().size())));
  RETURN_IF_FAILED(WriteFields(writer, type, record));
  return writer.EndArray();
}

inline Packer PackFields(Packer packer, const RecordType& type, const void* record) {
  FieldPacker walker(packer);
  type.Walk(walker, record);
  return packer;
}

// The record takes one slot of the writer's open array, or its fields one each.
inline MetaIoError WriteRecord(MsgPackDataWriter& writer, const RecordType& type, const void* record) {
  return writer.PutItems(1, [&](Packer& packer) { packer = PackRecord(packer, type, record); });
}
// Fields that do not all fit go one at a time, as any writer takes them, up to the one that finds the array full.
inline MetaIoError WriteFields(MsgPackDataWriter& writer, const RecordType& type, const void* record) {
  const auto count = static_cast<int32_t>(type.fields().size());
  if (!writer.HasSlots(count)) return WriteFields<IDataWriter>(writer, type, record);
  return writer.PutItems(count, [&](Packer& packer) { packer = PackFields(packer, type, record); });
}

template <class Reader>
MetaIoError ReadFieldsOverDefaults(Reader& reader, const RecordType& type, void* record) {
  FieldReader<Reader> walker(reader);
  type.Walk(walker, record);
  return walker.error();
}

template <class Reader>
MetaIoError BeginRecord(Reader& reader) {
  const MetaIoError error = reader.BeginArray();
  return error == MetaIoError::DATA_MISSING ? MetaIoError::DATA_MISSING0 : error;
}

// Into a record that holds its defaults: a nested one, as the outermost was reset, or a new list element.
template <class Reader>
MetaIoError ReadOverDefaults(Reader& reader, const RecordType& type, void* record) {
  RETURN_IF_FAILED(BeginRecord(reader));
  RETURN_IF_FAILED(ReadFieldsOverDefaults(reader, type, record));
  return reader.EndArray();
}

}  // namespace mochi::walk
