// Enumerations that know the names of their values.
//
//   NAMED_ENUM(Fill, None, Linear, Radial = 5);      at namespace scope
//   NESTED_ENUM(State, Idle, Walking);               inside a class
//
// Both declare an `enum class : int32_t`, which may also hold values that are not listed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EnumTable {
 public:
  struct Entry {
    std::string_view name;
    int32_t value;
  };

  // Stands in for one enumerator. The macros declare a variable of this type for each, with the same initialiser, so
  // that the compiler works the values out and the list is written once.
  class Enumerator {
   public:
    Enumerator();
    Enumerator(int64_t value);
    Enumerator(const Enumerator& other) : Enumerator(other.value_) {}
    operator int32_t() const { return value_; }

   private:
    int32_t value_;
  };

  // Takes the values of the Enumerators made since the last table. Both texts are literals.
  EnumTable(std::string_view name, std::string_view enumerators);

  std::string_view name() const { return name_; }
  std::span<const Entry> entries() const { return entries_; }

  // The first name of the value; empty when it is not listed.
  std::string_view NameOf(int32_t value) const;
  // The name, or the number of an unlisted value.
  std::string ToText(int32_t value) const;
  // Reads a name (an exact match first, then in any case) or any number.
  std::optional<int32_t> Parse(std::string_view text) const;
  // "A, B, C", for error messages.
  std::string JoinedNames() const;

 private:
  std::string_view name_;
  std::vector<Entry> entries_;
};

template <class E>
concept NamedEnum = requires(E value) { EnumTableFor(value); };

template <NamedEnum E>
const EnumTable& EnumTableOf() {
  return EnumTableFor(E{});
}

template <NamedEnum E>
std::string EnumName(E value) {
  return EnumTableOf<E>().ToText(static_cast<int32_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
  if (const auto value = EnumTableOf<E>().Parse(text)) return static_cast<E>(*value);
  return std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& entry : EnumTableOf<E>().entries()) values.push_back(static_cast<E>(entry.value));
  return values;
}

}  // namespace engine

#define NAMED_ENUM(Name, ...) ENGINE_ENUM(inline, Name, #__VA_ARGS__, __VA_ARGS__)
#define NESTED_ENUM(Name, ...) ENGINE_ENUM(friend, Name, #__VA_ARGS__, __VA_ARGS__)

// clang-format off
#define ENGINE_ENUM(specifier, Name, text, ...)                                      \
  enum class Name : int32_t { __VA_ARGS__ };                                         \
  _Pragma("clang diagnostic push")                                                   \
  _Pragma("clang diagnostic ignored \"-Wshadow-all\"")                               \
  [[maybe_unused]] specifier const ::engine::EnumTable& EnumTableFor(Name) {         \
    static const ::engine::EnumTable enum_table = [] {                               \
      [[maybe_unused]] const ::engine::EnumTable::Enumerator __VA_ARGS__;            \
      return ::engine::EnumTable(#Name, text);                                       \
    }();                                                                             \
    return enum_table;                                                               \
  }                                                                                  \
  _Pragma("clang diagnostic pop")                                                    \
  static_assert(true)
// clang-format on
