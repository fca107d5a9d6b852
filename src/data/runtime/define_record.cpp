#include "data/runtime/define_record.h"

namespace mochi {
namespace {

// The end of the first item of `text` that no bracket holds, or its size.
size_t EndOfItem(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '<') ++depth;
    if (c == ')' || c == '>') --depth;
    if (c == ',' && depth == 0) return i;
  }
  return text.size();
}

// Takes "Optional(IdOf<X>(name))," or "Within(name, 1, 2)," off the front of the list, and gives "name": a mark's
// field is its first argument.
std::string_view TakeName(std::string_view& names) {
  std::string_view name = names.substr(0, EndOfItem(names));
  names.remove_prefix(std::min(name.size() + 1, names.size()));
  while (name.find('(') != std::string_view::npos) {
    name.remove_prefix(name.find('(') + 1);
    name = name.substr(0, EndOfItem(name));
    if (name.ends_with(')')) name.remove_suffix(1);
  }
  const size_t start = name.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : name.substr(start);
}

}  // namespace

void FieldLister::Add(const void* field, const FieldType& type, const FieldMarks& marks) {
  std::string_view name = TakeName(names_);
  const bool is_localised = name.starts_with('_');
  if (is_localised) name.remove_prefix(1);
  if (name.ends_with('_')) name.remove_suffix(1);
  using enum FieldType::Kind;
  if (marks.bound && type.kind != U8 && type.kind != I32 && type.kind != U32 && type.kind != Float &&
      type.kind != Double) {
    throw std::logic_error(std::string(name) + " is bounded, and is not a number");
  }
  const auto offset = static_cast<size_t>(static_cast<const char*>(field) - static_cast<const char*>(record_));
  fields_.push_back({name, is_localised, offset, type, marks});
}

}  // namespace mochi
