// Small things made of text: pieces, versions, random names, tables and JSON arrays.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"

namespace mochi {

// Keeps empty pieces, so there is always at least one.
std::vector<std::string_view> Split(std::string_view text, char separator);
// Takes a sign, and white space around the number.
std::optional<int32_t> ParseInt(std::string_view text);

namespace VersionUtils {

// What each of the three parts counts for.
inline constexpr uint32_t multiplier_for_version_part[] = {1000000, 100, 1};

// "1.1.9" is 1000109. An empty text is 0, and one of more than three parts -1.
int32_t GetCode(std::string_view version);
// Above 0 when `a` is newer. 0 when either is empty, and -1 when either is malformed.
int32_t Compare(std::string_view version_a, std::string_view version_b);

}  // namespace VersionUtils

namespace RandomString {

// Of lower-case letters and digits.
std::string Generate(uint32_t length);

}  // namespace RandomString

// The first two columns of a text resource whose fields are separated by ";". Nothing is trimmed.
class CsvMapping : public std::map<std::string, std::string, std::less<>> {
 public:
  explicit CsvMapping(std::string_view csv_resource_file);
};

// An array as {"Items": [...]}.
namespace JsonHelper {

template <class T>
struct Wrapper {
  static void Describe(engine::Description<Wrapper>& d) { d.Field("Items", &Wrapper::Items); }
  std::vector<T> Items;
};

template <class T>
std::vector<T> FromJson(std::string_view json) {
  return engine::ReadValue<Wrapper<T>>(engine::ParseJson(json)).Items;
}

template <class T>
std::string ToJson(std::vector<T> array, bool pretty_print = false) {
  return engine::ToJson(engine::WriteValue(Wrapper<T>{std::move(array)}), pretty_print);
}

}  // namespace JsonHelper
}  // namespace mochi
