/*
 * Fills both the text and the number of an Argument, whichever of them is given.
 */
#include "engine/reflect/argument.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {

Argument::Argument(std::string text) : text_(std::move(text)), number_(text_ == "true"), is_set_(true) {
  // Without a number to read this leaves number_ alone, so "true" stays 1.
  std::from_chars(text_.data(), text_.data() + text_.size(), number_);
}

Argument::Argument(double number) : text_(fmt::format("{}", number)), number_(number), is_set_(true) {}

}  // namespace engine
