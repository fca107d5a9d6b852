// Fills records from content sources, by the table of each record's fields.
//
// A record class can have a source form of its own. Define it statically, in any file of the packer:
//
//   const RecordShorthand<ConfBomb> kBomb([](ConfBomb& bomb, const Value& source, RecordReader& reader) {
//     Value rest = source;
//     const Value grid = rest.Take("grid");
//     reader.ReadPlain(bomb, rest);
//     ...
//   });
#pragma once

#include "data/runtime/record_type.h"
#include "engine/reflect/value.h"

namespace pack {

// "stock/money" as "@stock/money". YAML needs quotes round a leading at-sign, so sources may leave it out.
std::string FullStringId(std::string_view id);

// Reading lays the source over what the record holds: nested records are merged, and lists replaced.
class RecordReader {
 public:
  // What the sources name outside themselves, to be checked when all has been read.
  struct Mentions {
    std::vector<std::pair<engine::Value, const mochi::RecordType*>> entries;
    std::vector<engine::Value> assets;
    std::vector<engine::Value> texts;
    std::vector<engine::Value> scripts;
  };

  template <class T>
  void Read(T& record, const engine::Value& source) {
    Read(T::Type(), &record, source);
  }
  // The same, passing over the class's own shorthand.
  template <class T>
  void ReadPlain(T& record, const engine::Value& source) {
    ReadPlain(T::Type(), &record, source);
  }
  // The numeric id of the entry, of class Entry, that the source names.
  template <class Entry>
  uint32_t ReadId(const engine::Value& source) {
    return ReadId(Entry::Type(), source);
  }

  void Read(const mochi::RecordType& type, void* record, const engine::Value& source);
  void ReadPlain(const mochi::RecordType& type, void* record, const engine::Value& source);

  // While set, lists grow instead of being replaced.
  bool append_to_lists = false;
  Mentions mentions;

 private:
  void ReadInOrder(const mochi::RecordType& type, void* record, const engine::Value& source);
  void ReadValue(const mochi::RecordField& field, const mochi::FieldType& type, void* value,
                 const engine::Value& source);
  void ReadList(const mochi::RecordField& field, const mochi::ListType& type, void* list, const engine::Value& source);
  std::string ReadText(const mochi::RecordField& field, const engine::Value& source);
  uint32_t ReadId(const mochi::RecordType& entry, const engine::Value& source);
  mochi::AnyRecord ReadVarying(const mochi::RecordType& base, const engine::Value& source);
};

// Fails, at the given place, unless a registered class of this name derives from the base.
const mochi::RecordType& RecordClassNamed(std::string_view name, const mochi::RecordType& base,
                                          const engine::Value& place);

using ShorthandFunction = std::function<void(void* record, const engine::Value& source, RecordReader& reader)>;
void AddShorthand(const mochi::RecordType& type, ShorthandFunction read);

// It serves exactly this class, not those derived from it.
template <class T>
struct RecordShorthand {
  explicit RecordShorthand(void (*read)(T& record, const engine::Value& source, RecordReader& reader)) {
    AddShorthand(T::Type(), [read](void* record, const engine::Value& source, RecordReader& reader) {
      read(*static_cast<T*>(record), source, reader);
    });
  }
};

}  // namespace pack
