// The list of a record's own fields, in stored order. Include this only in the .cpp that defines the record.
//
//   DEFINE_RECORD(ProtoRoom, _caption, AssetPath(template_), IdOf<ProtoHome>(home), Optional(image), _caption_list);
//
// Stored data has no names, so fields are only ever added at the end, marked Optional. The other marks tell the packer
// how to read and check a field in content sources.
#pragma once

#include "data/runtime/autogen_bundle.h"
#include "data/runtime/record_walk.h"

namespace mochi {

// Stored data may end before this field. The fields after it are then not expected either.
auto Optional(const auto& field) {
  auto marked = Marked(field);
  marked.marks.optional = true;
  return marked;
}

// The numeric or string id of a config entry of this class, or a list of them.
template <class Entry>
auto IdOf(const auto& field) {
  auto marked = Marked(field);
  marked.marks.entry = &Entry::Type;
  return marked;
}

// A number that drives the game's work, and is kept within [least, most]: a config that gives one outside, or NaN,
// keeps the field's default, with a log line (RecordType::KeepInBounds).
auto Within(const auto& field, double least, double most) {
  auto marked = Marked(field);
  marked.marks.bound = NumberBound{least, most};
  return marked;
}

auto AssetPath(const auto& field) {
  auto marked = Marked(field);
  marked.marks.is_asset_path = true;
  return marked;
}

// Each C++ type that a field may have.
template <class T>
inline constexpr FieldType kFieldType{.kind = FieldType::Kind::Record, .record = &T::Type};
template <>
inline constexpr FieldType kFieldType<uint8_t>{FieldType::Kind::U8};
template <>
inline constexpr FieldType kFieldType<int32_t>{FieldType::Kind::I32};
template <>
inline constexpr FieldType kFieldType<uint32_t>{FieldType::Kind::U32};
template <>
inline constexpr FieldType kFieldType<bool>{FieldType::Kind::Bool};
template <>
inline constexpr FieldType kFieldType<float>{FieldType::Kind::Float};
template <>
inline constexpr FieldType kFieldType<double>{FieldType::Kind::Double};
template <>
inline constexpr FieldType kFieldType<std::string>{FieldType::Kind::String};
template <engine::NamedEnum E>
inline constexpr FieldType kFieldType<E>{.kind = FieldType::Kind::Enum, .enumeration = &engine::EnumTableOf<E>};
template <class Base>
inline constexpr FieldType kFieldType<Varying<Base>>{.kind = FieldType::Kind::Varying, .record = &Base::Type};

template <class T, class List = std::vector<T>>
inline constexpr ListType kListType{
    .element = kFieldType<T>,
    .size = [](const void* list) { return static_cast<const List*>(list)->size(); },
    .at = [](const void* list, size_t index) -> const void* { return &(*static_cast<const List*>(list))[index]; },
    .resize = [](void* list, size_t size) { static_cast<List*>(list)->resize(size); },
    .reserve = [](void* list, size_t capacity) { static_cast<List*>(list)->reserve(capacity); },
    .append = [](void* list) -> void* { return &static_cast<List*>(list)->emplace_back(); },
};
template <class T>
inline constexpr FieldType kFieldType<std::vector<T>>{.kind = FieldType::Kind::List, .list = &kListType<T>};

// Pairs the fields of one record with the text of the list that names them.
class FieldLister {
 public:
  FieldLister(const void* record, std::string_view names) : record_(record), names_(names) {}

  void operator()(const auto&... fields) { (Add(Marked(fields)), ...); }
  std::span<const RecordField> fields() const { return fields_; }

 private:
  template <class T>
  void Add(MarkedField<T> marked) {
    Add(marked.field, kFieldType<T>, marked.marks);
  }
  void Add(const void* field, const FieldType& type, const FieldMarks& marks);

  const void* record_;
  std::string_view names_;
  std::vector<RecordField> fields_;
};

template <class T>
const RecordType* DescribeRecord(std::string_view name, std::string_view field_names) {
  RecordType::Operations operations{
      .assign = [](void* record, const void* source) { *static_cast<T*>(record) = *static_cast<const T*>(source); }};
  if constexpr (std::is_base_of_v<BaseMetaStruct, T>) {
    operations.create = []() -> std::unique_ptr<BaseMetaStruct> { return std::unique_ptr<BaseMetaStruct>(new T); };
  }
  const RecordType* parent = nullptr;
  if constexpr (!std::is_same_v<typename T::ParentRecord, BaseMetaStruct>) parent = &T::ParentRecord::Type();

  T* const defaults = new T;
  FieldLister list(defaults, field_names);
  defaults->ListFields(list);
  return new RecordType(name, parent, defaults, operations, walk::kWalks<T>, list.fields());
}

}  // namespace mochi

#define DEFINE_RECORD_TYPE(Name, ...)                                                                       \
  template <class Walker>                                                                                   \
  void Name::ListFields(Walker& walker) const {                                                             \
    walker(__VA_ARGS__);                                                                                    \
  }                                                                                                         \
  const ::mochi::RecordType& Name::Type() {                                                                 \
    static const ::mochi::RecordType* const described = ::mochi::DescribeRecord<Name>(#Name, #__VA_ARGS__); \
    return *described;                                                                                      \
  }

// For a server message, whose class is always known, and so is left out of the registry.
#define DEFINE_MESSAGE(Name, ...)                                         \
  DEFINE_RECORD_TYPE(Name, __VA_ARGS__)                                   \
  const ::mochi::RecordType& Name::record_type() const { return Type(); } \
  static_assert(true)

#define DEFINE_RECORD(Name, ...)     \
  DEFINE_MESSAGE(Name, __VA_ARGS__); \
  [[maybe_unused]] static const bool k##Name##Registered = ::mochi::AutogenBundle::Register(Name::Type())

#define DEFINE_VALUE_RECORD(Name, ...)                                                                        \
  DEFINE_RECORD_TYPE(Name, __VA_ARGS__)                                                                       \
  void Name::reset() { Type().Reset(this); }                                                                  \
  ::mochi::MetaIoError Name::write(::mochi::IDataWriter& writer) const { return Type().Write(writer, this); } \
  ::mochi::MetaIoError Name::read(::mochi::IDataReader& reader) { return Type().Read(reader, this); }         \
  static_assert(true)
