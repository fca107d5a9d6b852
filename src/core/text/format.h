// The composite format of the log, the checks and the translations: Format("{0}:{1:00}", minutes, seconds).
//
// A placeholder is {index[,width][:format]}. Numbers know "D3", "F2", "N0", "X8" and patterns such as "00" or "0.0#".
// A doubled brace stands for itself. A malformed format throws.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/reflect/enum_names.h"

namespace mochi {

struct NumberCulture {
  std::string_view decimal_separator = ".";
  std::string_view group_separator = ",";
};

// One argument: a number, a flag, an enumeration value, a text, or anything with a ToString().
class FormatArg {
 public:
  using Value = std::variant<int64_t, uint64_t, float, double, std::string>;

  template <class T>
  FormatArg(const T& argument) : value(ValueOf(argument)) {}

  std::string ToString(std::string_view format = "", const NumberCulture& culture = {}) const;

  Value value;

 private:
  template <class T>
  static Value ValueOf(const T& argument) {
    if constexpr (std::is_same_v<T, bool>) {
      return argument ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
      return argument;
    } else if constexpr (std::is_integral_v<T>) {
      return static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>(argument);
    } else if constexpr (engine::NamedEnum<T>) {
      return engine::EnumName(argument);
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<int64_t>(argument);
    } else if constexpr (requires { argument.ToString(); }) {
      return argument.ToString();
    } else {
      return std::string(argument);
    }
  }
};

// Writes one argument, given what follows the colon in its placeholder.
using ArgFormatter = std::function<std::string(const FormatArg& argument, std::string_view format)>;

std::string FormatList(std::string_view format, std::span<const FormatArg> arguments,
                       const ArgFormatter& formatter = nullptr);

template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
  return FormatList(format, std::array<FormatArg, sizeof...(Args)>{arguments...});
}

}  // namespace mochi
