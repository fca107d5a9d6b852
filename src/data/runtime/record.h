// Records: the plain structs that configs, the saved game and server messages are made of.
//
//   struct ProtoFood : ProtoStock {                 // in the header
//     RECORD(ProtoFood, ProtoStock);
//     uint32_t satiety = 0;
//     uint32_t feed_count = 4;
//   };
//   DEFINE_RECORD(ProtoFood, satiety, Optional(feed_count));   // in the .cpp; see define_record.h
//
// A record is a value: assignment makes a deep copy. It is stored as one array of its fields, inherited ones first.
#pragma once

#include <limits>
#include <memory>

#include "data/runtime/data_io.h"

namespace mochi {

class RecordType;

// The base of every record that has a class id in stored data, or is handled without knowing its class.
class BaseMetaStruct {
 public:
  virtual ~BaseMetaStruct() = default;
  virtual const RecordType& record_type() const = 0;

  uint32_t CLASS_ID() const;
  int32_t getFieldsCount() const;

  // Back to the defaults. Lists keep their storage.
  void reset();
  // Throws unless the source is of this record's class, or of one derived from it.
  void copy(const BaseMetaStruct& source);
  std::unique_ptr<BaseMetaStruct> clone() const;

  MetaIoError write(IDataWriter& writer) const;
  // After a failure the record holds what was read so far, and defaults for the rest.
  MetaIoError read(IDataReader& reader);
  // The same without the array around the fields.
  MetaIoError writeFields(IDataWriter& writer) const;
  MetaIoError readFields(IDataReader& reader);

 protected:
  BaseMetaStruct() = default;
  BaseMetaStruct(const BaseMetaStruct&) = default;
  BaseMetaStruct& operator=(const BaseMetaStruct&) = default;
};

using IMetaStruct = BaseMetaStruct;

// Owns a record of any class, and copies it with its class.
class AnyRecord {
 public:
  AnyRecord() = default;
  explicit AnyRecord(std::unique_ptr<BaseMetaStruct> record) : record_(std::move(record)) {}
  AnyRecord(const AnyRecord& other) : record_(other.record_ ? other.record_->clone() : nullptr) {}
  AnyRecord(AnyRecord&&) = default;
  AnyRecord& operator=(AnyRecord other) {
    record_.swap(other.record_);
    return *this;
  }

  const BaseMetaStruct* get() const { return record_.get(); }

 private:
  std::unique_ptr<BaseMetaStruct> record_;
};

// A list element that is a Base or of a class derived from it. It is stored with its class id.
template <class Base>
class Varying : public AnyRecord {
 public:
  Varying(const Base& record = {}) : AnyRecord(record.clone()) {}

  const Base& operator*() const { return static_cast<const Base&>(*get()); }
  const Base* operator->() const { return &**this; }
};

inline constexpr double kNoCount = std::numeric_limits<double>::quiet_NaN();

// What the player reads of a localised field, which is stored as an English text or, when that is empty, as a list.
std::string LocalisedText(const std::string& text, const std::vector<std::string>& list, double pluralize_for_n);

}  // namespace mochi

#define RECORD(Name, Parent)                               \
  using ParentRecord = Parent;                             \
  static const ::mochi::RecordType& Type();                \
  const ::mochi::RecordType& record_type() const override; \
  template <class Walker>                                  \
  void ListFields(Walker& walker) const

// A row that is only ever held by value. It has no base, so it stays an aggregate: `ItemAmount{.proto_id = id}`.
#define VALUE_RECORD(Name)                                        \
  using ParentRecord = ::mochi::BaseMetaStruct;                   \
  static const ::mochi::RecordType& Type();                       \
  void reset();                                                   \
  ::mochi::MetaIoError write(::mochi::IDataWriter& writer) const; \
  ::mochi::MetaIoError read(::mochi::IDataReader& reader);        \
  template <class Walker>                                         \
  void ListFields(Walker& walker) const

// The getter `name()` over the fields `_name` and `_name_list`.
#define LOCALISED_GETTER(name)                                               \
  std::string name(double pluralize_for_n = ::mochi::kNoCount) const {       \
    return ::mochi::LocalisedText(_##name, _##name##_list, pluralize_for_n); \
  }                                                                          \
  static_assert(true)
