// The table that describes a record class: its fields, for the packer's reading of sources, and the walks over them
// that read and write it.
#pragma once

#include <functional>
#include <optional>

#include "data/runtime/record.h"

namespace mochi {

class MsgPackDataReader;

namespace walk {
template <class Writer>
class FieldWriter;
class FieldPacker;
template <class Reader>
class FieldReader;
}  // namespace walk

// Types are reached through functions, because records may hold lists of themselves and refer to one another.
using RecordTypeGetter = const RecordType& (*)();

struct ListType;

// The C++ type of a field or a list's element.
struct FieldType {
  enum class Kind : uint8_t { U8, I32, U32, Bool, Float, Double, String, Enum, Record, Varying, List };

  Kind kind;
  const engine::EnumTable& (*enumeration)() = nullptr;  // Enum
  RecordTypeGetter record = nullptr;                    // Record; the base class of Varying
  const ListType* list = nullptr;                       // List
};

// A std::vector, seen without its element type.
struct ListType {
  FieldType element;
  size_t (*size)(const void* list);
  const void* (*at)(const void* list, size_t index);
  void (*resize)(void* list, size_t size);
  void (*reserve)(void* list, size_t capacity);
  void* (*append)(void* list);
};

// The values that a number of a config may take, both ends included. A config's number drives loops, falls, timers and
// counts of things made, so one outside them (or NaN) could hang the game.
struct NumberBound {
  double least;
  double most;

  bool Holds(double value) const { return value >= least && value <= most; }
};

// What the list of fields says about one, beyond its type. Only `optional` matters to stored data.
struct FieldMarks {
  bool optional = false;             // The record may end before this field.
  bool is_asset_path = false;        // It names something in the resource store.
  RecordTypeGetter entry = nullptr;  // It holds the numeric or string id of a config entry of this class.
  std::optional<NumberBound> bound;  // A number outside it is put back to its default as the config comes in.
};

struct RecordField {
  std::string_view name;  // As content sources spell it: `template_` is "template", `_title` is "title".
  bool is_localised;
  size_t offset;
  FieldType type;
  FieldMarks marks;

  void* In(void* record) const { return static_cast<char*>(record) + offset; }
  const void* In(const void* record) const { return static_cast<const char*>(record) + offset; }
};

// Records use single inheritance from a polymorphic root, so a record and all its bases share one address.
class RecordType {
 public:
  struct Operations {
    void (*assign)(void* record, const void* source);
    std::unique_ptr<BaseMetaStruct> (*create)();  // Null for a value record.
  };

  // Show a record's fields to a walker of record_walk.h, inherited ones first.
  struct Walks {
    void (*write)(walk::FieldWriter<IDataWriter>& walker, const void* record);
    void (*pack)(walk::FieldPacker& walker, const void* record);
    void (*read)(walk::FieldReader<IDataReader>& walker, void* record);
    void (*read_msgpack)(walk::FieldReader<MsgPackDataReader>& walker, void* record);
  };

  RecordType(std::string_view name, const RecordType* parent, const void* defaults, Operations operations, Walks walks,
             std::span<const RecordField> own_fields);

  std::string_view name() const { return name_; }
  uint32_t class_id() const { return class_id_; }
  const RecordType* parent() const { return parent_; }
  // In stored order, inherited ones first.
  std::span<const RecordField> fields() const { return fields_; }

  bool IsA(const RecordType& base) const;
  // Throws an invalid-cast error.
  void VerifyIsA(const RecordType& base) const;

  std::unique_ptr<BaseMetaStruct> Create() const { return operations_.create ? operations_.create() : nullptr; }
  void Assign(void* record, const void* source) const { operations_.assign(record, source); }
  void Reset(void* record) const { Assign(record, defaults_); }

  // Puts each number that lies outside its field's bound, here or in the records and lists that it holds, back to its
  // default, and tells `fault` of it with the field's path, such as "feel.swap_duration" or "bombs[2].force".
  using BoundFault = std::function<void(const std::string& path, double value)>;
  void KeepInBounds(void* record, const BoundFault& fault) const;

  MetaIoError Write(IDataWriter& writer, const void* record) const;
  MetaIoError WriteFields(IDataWriter& writer, const void* record) const;
  MetaIoError Read(IDataReader& reader, void* record) const;
  MetaIoError ReadFields(IDataReader& reader, void* record) const;

  void Walk(walk::FieldWriter<IDataWriter>& walker, const void* record) const { walks_.write(walker, record); }
  void Walk(walk::FieldPacker& walker, const void* record) const { walks_.pack(walker, record); }
  void Walk(walk::FieldReader<IDataReader>& walker, void* record) const { walks_.read(walker, record); }
  void Walk(walk::FieldReader<MsgPackDataReader>& walker, void* record) const { walks_.read_msgpack(walker, record); }

 private:
  std::string_view name_;
  uint32_t class_id_;
  const RecordType* parent_;
  const void* defaults_;
  Operations operations_;
  Walks walks_;
  std::vector<RecordField> fields_;
  mutable int8_t holds_bounds_ = -1;  // Whether a bound lies on a field of its own or of what it holds; -1 until known.

  bool HoldsBounds() const;
  bool HoldsBounds(std::vector<const RecordType*>& seen) const;
  void KeepInBounds(void* record, const std::string& path, const BoundFault& fault) const;
};

}  // namespace mochi
