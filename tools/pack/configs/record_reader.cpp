/*
 * Reads a source value into a record by walking the record's field table. Read looks for a
 * shorthand of the exact class and otherwise goes on to ReadPlain, which takes a map by field
 * names and hands other forms to ReadInOrder. Both end in ReadValue, which stores by the field's
 * kind and calls Read again for nested records. Along the way `mentions` gathers the source values
 * that name entries, assets and texts, so one reader has to serve all the sources whose mentions
 * are to be checked together.
 */
#include "pack/configs/record_reader.h"

#include <cstring>

#include "config/store/configs.h"
#include "data/runtime/autogen_bundle.h"
#include "engine/base/immortal.h"

namespace pack {
namespace {

using engine::Value;
using namespace mochi;
using Kind = FieldType::Kind;

struct Shorthands : std::map<const RecordType*, ShorthandFunction> {};

// The type of `value` alone decides how the untyped place is written, so a caller must pass
// exactly the type that the field has.
template <class T>
void Store(void* place, T value) {
  *static_cast<T*>(place) = std::move(value);
}

template <class Integer>
Integer ReadInteger(const Value& source) {
  using Limits = std::numeric_limits<Integer>;
  return static_cast<Integer>(source.AsInteger(Limits::min(), Limits::max()));
}

// Many flags are stored as numbers.
template <class Integer>
Integer ReadIntegerOrFlag(const Value& source) {
  // Only these two exact words count as a flag and give 1 or 0. Any other text goes to
  // ReadInteger.
  const bool is_flag = source.is_scalar() && (source.AsText() == "true" || source.AsText() == "false");
  return is_flag ? source.AsBool() : ReadInteger<Integer>(source);
}

// Copies the four bytes of an int32_t, so an enum field must be 32 bits wide.
void ReadEnum(const engine::EnumTable& table, void* place, const Value& source) {
  const std::optional<int32_t> value = source.is_scalar() ? table.Parse(source.AsText()) : std::nullopt;
  if (!value) source.FailExpected("one of " + table.JoinedNames());
  std::memcpy(place, &*value, sizeof *value);
}

// Saved rows know nothing of config classes, so they cannot mark their references.
const RecordType* EntryClassOf(const RecordField& field) {
  if (field.marks.entry) return &field.marks.entry();
  return field.name == "proto_id" || field.name == "location_id" ? &ConfBase::Type() : nullptr;
}

// What a source can set: an entry's two ids come from its key.
std::span<const RecordField> SourceFields(const RecordType& type) {
  // This relies on a class listing the fields of its base before its own.
  return type.fields().subspan(type.IsA(ConfBase::Type()) ? ConfBase::Type().fields().size() : 0);
}

// Because the ids are not among the source fields, an entry that tries to set one fails here as
// with an unknown name.
const RecordField& FieldNamedBy(const RecordType& type, const Value& entry) {
  std::vector<std::string> known;
  for (const RecordField& field : SourceFields(type)) {
    if (field.name == entry.key()) return field;
    known.emplace_back(field.name);
  }
  entry.Fail(engine::UnknownName(fmt::format("{} field", type.name()), entry.key(), known));
}

}  // namespace

// Applying it twice adds only one at-sign. An empty id would become a lone "@", so ReadText and
// ReadId deal with empty text before they call it.
std::string FullStringId(std::string_view id) { return id.starts_with('@') ? std::string(id) : "@" + std::string(id); }

// A class that exists but does not derive from the base is reported as unknown, and only fitting
// classes are offered as known names.
const RecordType& RecordClassNamed(std::string_view name, const RecordType& base, const Value& place) {
  std::vector<std::string> known;
  for (const RecordType* type : AutogenBundle::AllTypes()) {
    if (!type->IsA(base)) continue;
    if (type->name() == name) return *type;
    known.emplace_back(type->name());
  }
  place.Fail(engine::UnknownName("class", name, known));
}

// Shorthands are registered by static objects, so a second one for the same class throws before
// main starts and ends the program.
void AddShorthand(const RecordType& type, ShorthandFunction read) {
  if (!engine::Immortal<Shorthands>().emplace(&type, std::move(read)).second) {
    throw engine::Exception(fmt::format("{} has two shorthands", type.name()));
  }
}

// A shorthand that wants the ordinary reading of its own record must call ReadPlain. Calling Read
// with the same record would find the same shorthand again, without end.
void RecordReader::Read(const RecordType& type, void* record, const Value& source) {
  const Shorthands& shorthands = engine::Immortal<Shorthands>();
  const auto shorthand = shorthands.find(&type);
  if (shorthand == shorthands.end()) return ReadPlain(type, record, source);
  source.Blame([&] { shorthand->second(record, source, *this); });
}

void RecordReader::ReadPlain(const RecordType& type, void* record, const Value& source) {
  // Null puts the record back to its defaults, while an empty map leaves it as it was.
  if (source.is_null()) return type.Reset(record);
  if (!source.is_map()) return ReadInOrder(type, record, source);
  for (const Value& entry : source.items()) {
    const RecordField& field = FieldNamedBy(type, entry);
    ReadValue(field, field.type, field.In(record), entry);
  }
}

// A list gives the fields in order, and a plain value the first.
void RecordReader::ReadInOrder(const RecordType& type, void* record, const Value& source) {
  const std::span<const RecordField> fields = type.fields();
  // A record whose one field is a list takes the whole source as that list: [1, 2, 3] fills the
  // field with three elements, instead of failing as three values for one field.
  const bool is_for_first = source.is_scalar() || (fields.size() == 1 && fields[0].type.kind == Kind::List);
  const std::span<const Value> values = is_for_first ? std::span(&source, 1) : source.items();
  // The fields here include the ids, so values in order would land on them first.
  if (type.IsA(ConfBase::Type())) source.FailExpected(fmt::format("a map of {}'s fields", type.name()));
  if (values.size() > fields.size()) source.FailExpected(fmt::format("at most {} values", fields.size()));
  // Fewer values than fields leave the remaining fields untouched.
  for (size_t i = 0; i < values.size(); ++i) ReadValue(fields[i], fields[i].type, fields[i].In(record), values[i]);
}

// `type` is passed apart from `field` because for a list element it is the element's type, while
// the marks still come from the field that holds the list.
void RecordReader::ReadValue(const RecordField& field, const FieldType& type, void* value, const Value& source) {
  switch (type.kind) {
    case Kind::U8: return Store(value, ReadIntegerOrFlag<uint8_t>(source));
    case Kind::I32: return Store(value, ReadInteger<int32_t>(source));
    case Kind::U32: {
      // A number that stands for an entry is read by name, and any other as a plain number or
      // flag.
      const RecordType* entry = EntryClassOf(field);
      return Store(value, entry ? ReadId(*entry, source) : ReadIntegerOrFlag<uint32_t>(source));
    }
    case Kind::Bool: return Store(value, source.AsBool());
    case Kind::Float: return Store(value, source.AsFloat());
    case Kind::Double: return Store(value, source.AsNumber());
    case Kind::String: return Store(value, ReadText(field, source));
    case Kind::Enum: return ReadEnum(type.enumeration(), value, source);
    case Kind::Record: return Read(type.record(), value, source);
    case Kind::Varying: return Store(value, ReadVarying(type.record(), source));
    case Kind::List: return ReadList(field, *type.list, value, source);
  }
}

void RecordReader::ReadList(const RecordField& field, const ListType& type, void* list, const Value& source) {
  // Without appending, an empty source list therefore empties the field.
  if (!append_to_lists) type.resize(list, 0);
  const bool is_only_element = source.is_scalar() || source.is_map();
  const std::span<const Value> elements = is_only_element ? std::span(&source, 1) : source.items();
  // Of a text in list form only the first element is translated; the rest are its arguments.
  RecordField element_field = field;
  for (const Value& element : elements) {
    ReadValue(element_field, type.element, type.append(list), element);
    element_field.is_localised = false;
  }
}

// Notes the source value itself and not just its text, so that a later check can fail at the right
// place. Empty text names nothing and is not noted.
std::string RecordReader::ReadText(const RecordField& field, const Value& source) {
  const std::string& text = source.AsText();
  if (text.empty()) return text;
  if (field.is_localised) mentions.texts.push_back(source);
  if (field.marks.is_asset_path) mentions.assets.push_back(source);
  if (!field.marks.entry) return text;
  mentions.entries.emplace_back(source, &field.marks.entry());
  return FullStringId(text);
}

// Empty text and "0" both mean no entry: they give 0 and leave no mention to check.
uint32_t RecordReader::ReadId(const RecordType& entry, const Value& source) {
  const std::string& text = source.AsText();
  if (text.empty() || text == "0") return 0;
  mentions.entries.emplace_back(source, &entry);
  return Configs::ID(FullStringId(text));
}

// The single item serves twice: its key names the class, and its value holds the fields. The
// record is always created anew, so unlike a nested record it keeps nothing of what the field held
// before.
AnyRecord RecordReader::ReadVarying(const RecordType& base, const Value& source) {
  if (!source.is_map() || source.items().size() != 1) source.FailExpected("{Class: fields}");
  const Value& fields = source.items()[0];
  const RecordType& type = RecordClassNamed(fields.key(), base, fields);
  std::unique_ptr<BaseMetaStruct> record = type.Create();
  Read(type, record.get(), fields);
  return AnyRecord(std::move(record));
}

}  // namespace pack
