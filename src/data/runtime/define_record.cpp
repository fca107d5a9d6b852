#include "data/runtime/define_record.h"

namespace mochi {
namespace {

// Takes "Optional(IdOf<X>(name))," off the front of the list, and gives "name".
std::string_view TakeName(std::string_view& names) {
  std::string_view name = names.substr(0, names.find(','));
  names.remove_prefix(std::min(name.size() + 1, names.size()));
  name = name.substr(0, name.find(')'));
  return name.substr(name.find_last_of("( ") + 1);
}

}  // namespace

void FieldLister::Add(const void* field, const FieldType& type, const FieldMarks& marks) {
  std::string_view name = TakeName(names_);
  const bool is_localised = name.starts_with('_');
  if (is_localised) name.remove_prefix(1);
  if (name.ends_with('_')) name.remove_suffix(1);
  const auto offset = static_cast<size_t>(static_cast<const char*>(field) - static_cast<const char*>(record_));
  fields_.push_back({name, is_localised, offset, type, marks});
}

}  // namespace mochi
