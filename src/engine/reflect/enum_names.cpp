/*
 * Turns the values of an enumeration into names and back. Constructing an Enumerator appends its
 * value to a list kept per thread. The EnumTable built next pairs that list, in order, with the
 * names it cuts from the enumerators' text, then empties it. So a table must be built on the same
 * thread as its Enumerators, before those of another table are made.
 */
#include "engine/reflect/enum_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

std::vector<int32_t>& PendingValues() {
  thread_local std::vector<int32_t> values;
  return values;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

// Counts on from the last value made: after `Radial = 5` the next is 6. The first of a list is 0.
EnumTable::Enumerator::Enumerator() : Enumerator(PendingValues().empty() ? 0 : int64_t{PendingValues().back()} + 1) {}

EnumTable::Enumerator::Enumerator(int64_t value) : value_(static_cast<int32_t>(value)) {
  PendingValues().push_back(value_);
}

EnumTable::EnumTable(std::string_view name, std::string_view enumerators) : name_(name) {
  for (const int32_t value : PendingValues()) {
    // For "None, Linear, Radial = 5" the third round starts at ", Radial = 5", skips to the name,
    // cuts it at the space and drops the rest, initialiser included.
    enumerators.remove_prefix(enumerators.find_first_not_of(", "));
    entries_.push_back({enumerators.substr(0, enumerators.find_first_of(", =")), value});
    enumerators.remove_prefix(std::min(enumerators.find(','), enumerators.size()));
  }
  PendingValues().clear();
}

std::string_view EnumTable::NameOf(int32_t value) const {
  const auto found = std::ranges::find(entries_, value, &Entry::value);
  return found == entries_.end() ? std::string_view() : found->name;
}

std::string EnumTable::ToText(int32_t value) const {
  const std::string_view name = NameOf(value);
  return name.empty() ? std::to_string(value) : std::string(name);
}

std::optional<int32_t> EnumTable::Parse(std::string_view text) const {
  for (const Entry& entry : entries_) {
    if (entry.name == text) return entry.value;
  }
  for (const Entry& entry : entries_) {
    if (SameLetters(entry.name, text)) return entry.value;
  }
  int32_t number = 0;
  // The number must fill the whole text: "7" is read, "7x" is not.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::string EnumTable::JoinedNames() const {
  std::string joined;
  for (const Entry& entry : entries_) joined.append(joined.empty() ? "" : ", ").append(entry.name);
  return joined;
}

}  // namespace engine
