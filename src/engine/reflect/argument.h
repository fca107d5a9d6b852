// What a method that is called by name can be given: nothing, a text or a number.
#pragma once

#include <string>
#include <type_traits>

#include "engine/math/math.h"

namespace engine {

class Argument {
 public:
  Argument() = default;
  Argument(std::string text);
  Argument(const char* text) : Argument(std::string(text)) {}
  Argument(double number);

  bool is_set() const { return is_set_; }
  // A number's text is its digits. A text's number is what it spells, 1 for "true", and otherwise 0.
  const std::string& text() const { return text_; }
  double number() const { return number_; }

  // As a text, number, truth value or enumeration. Parameters of other types get their default.
  template <class T>
  T As() const {
    if constexpr (std::is_same_v<T, bool>) {
      return number_ != 0;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(ToInt(number_));
    } else if constexpr (std::is_integral_v<T>) {
      return ToInt<T>(number_);
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(number_);
    } else if constexpr (std::is_constructible_v<T, const std::string&>) {
      return T(text_);
    } else {
      return T{};
    }
  }

 private:
  std::string text_;
  double number_ = 0;
  bool is_set_ = false;
};

}  // namespace engine
