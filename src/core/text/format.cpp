/*
 * Expands composite formats. FormatList scans the text and hands each placeholder to Expand, which
 * splits it into index, width and format and has the argument written by a formatter or by
 * FormatArg::ToString. Numbers then go through FormatValue, which chooses between the plain form,
 * a letter format and a pattern; the last two mostly meet in FormatFixed.
 */
#include "core/text/format.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/exception.h"

namespace mochi {
namespace {

constexpr int kMaxWidth = 999;
constexpr auto npos = std::string_view::npos;

// Gives nothing for empty text, trailing characters or a number beyond the limit, which also
// bounds how much padding a format can ask for.
std::optional<int> ParseCount(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  const bool is_sound = error == std::errc() && end == text.end() && value >= -kMaxWidth && value <= kMaxWidth;
  return is_sound ? std::optional(value) : std::nullopt;
}

struct Digits {
  size_t min_whole = 1;
  size_t min_fraction = 0;
  size_t max_fraction = 0;
  bool grouped = false;
};

std::string FormatFixed(long double number, const Digits& digits, const NumberCulture& culture) {
  // Halves go away from zero, which printing alone would not do.
  const long double scaled = std::round(std::abs(number) * std::pow(10.0L, digits.max_fraction));
  // The extra digit of width guarantees a whole part: 0.05 with two decimals is scaled to 5,
  // printed as "005" and split into "0" and "05".
  const std::string all = ::fmt::format("{:0{}.0f}", scaled, digits.max_fraction + 1);
  std::string whole = all.substr(0, all.size() - digits.max_fraction);
  std::string fraction = all.substr(whole.size());

  while (fraction.size() > digits.min_fraction && fraction.back() == '0') fraction.pop_back();
  // A lone zero is dropped and put back only if min_whole asks for it, so "#.0" writes 0.5 as
  // ".5".
  if (whole == "0") whole.clear();
  if (whole.size() < digits.min_whole) whole.insert(0, digits.min_whole - whole.size(), '0');
  // Separators go in from the right, so positions still to come do not shift: 1234567 gets one at
  // 4, then at 1.
  for (size_t at = whole.size(); digits.grouped && at > 3;) whole.insert(at -= 3, culture.group_separator);
  // The sign depends on the rounded value too, so -0.001 with two decimals is "0.00".
  return ::fmt::format("{}{}{}{}", number < 0 && scaled != 0 ? "-" : "", whole,
                       fraction.empty() ? "" : culture.decimal_separator, fraction);
}

// What stands before and after the digits of a pattern is kept as it is.
std::string FormatPattern(long double number, std::string_view format, const NumberCulture& culture) {
  const size_t first = format.find_first_of("0#");
  // Without a digit place the pattern is plain text, and the number does not appear.
  if (first == npos) return std::string(format);
  const size_t end = std::min(format.find_first_not_of("0#,.", first), format.size());
  const std::string_view pattern = format.substr(first, end - first);
  const size_t point = pattern.find('.');
  const std::string_view whole = pattern.substr(0, point);
  const std::string_view fraction = point == npos ? "" : pattern.substr(point + 1);
  // Zeros are places that must be filled, and "#" only allows a digit: "0.0#" writes 2 as "2.0"
  // and 2.25 as "2.25".
  const Digits digits{.min_whole = static_cast<size_t>(std::ranges::count(whole, '0')),
                      .min_fraction = static_cast<size_t>(std::ranges::count(fraction, '0')),
                      .max_fraction = fraction.size(),
                      .grouped = whole.find(',') != npos};
  return ::fmt::format("{}{}{}", format.substr(0, first), FormatFixed(number, digits, culture), format.substr(end));
}

template <class Number>
std::string FormatPlain(Number number, const NumberCulture& culture) {
  if constexpr (std::is_integral_v<Number>) {
    return std::to_string(number);
  } else {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    std::string text = ::fmt::format("{:.{}G}", number, std::is_same_v<Number, float> ? 7 : 15);
    if (const size_t point = text.find('.'); point != npos) text.replace(point, 1, culture.decimal_separator);
    return text;
  }
}

template <class Number>
std::string FormatValue(Number number, std::string_view format, const NumberCulture& culture) {
  // Infinity and NaN have no digits to lay out, so they ignore the format.
  if (format.empty() || !std::isfinite(static_cast<double>(number))) return FormatPlain(number, culture);
  const std::optional<int> count = ParseCount(format.substr(1));
  // A letter may stand alone or with a count. "0.00" fails here because ".00" is no count; "00"
  // passes but matches no case below, so both end up as patterns.
  if (format.size() == 1 || count >= 0) {
    const size_t decimals = count.value_or(2);
    switch (std::toupper(static_cast<unsigned char>(format[0]))) {
      case 'D': return FormatFixed(number, {.min_whole = static_cast<size_t>(count.value_or(1))}, culture);
      case 'F': return FormatFixed(number, {1, decimals, decimals, false}, culture);
      case 'N': return FormatFixed(number, {1, decimals, decimals, true}, culture);
      case 'X':
        if constexpr (std::is_integral_v<Number>) return ::fmt::format("{:0{}X}", number, count.value_or(1));
    }
  }
  return FormatPattern(number, format, culture);
}

std::string FormatValue(const std::string& text, std::string_view, const NumberCulture&) { return text; }

[[noreturn]] void ThrowMalformed(std::string_view format) {
  throw engine::Exception(::fmt::format("Malformed format \"{}\"", format));
}

// Splits off what follows the first `mark`.
std::optional<std::string_view> CutAt(std::string_view& text, char mark) {
  const size_t at = text.find(mark);
  if (at == npos) return std::nullopt;
  // The text keeps what stood before the mark, and the part after it is returned.
  return std::exchange(text, text.substr(0, at)).substr(at + 1);
}

std::optional<std::string> Expand(std::string_view placeholder, std::span<const FormatArg> arguments,
                                  const ArgFormatter& formatter) {
  // The colon is cut first, so that a comma inside the format is not taken for a width:
  // "0,8:#,##0" gives format "#,##0", width 8 and index 0.
  const std::string_view format = CutAt(placeholder, ':').value_or("");
  const std::optional<int> width = ParseCount(CutAt(placeholder, ',').value_or("0"));
  const std::optional<int> index = ParseCount(placeholder);
  if (!width || !index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;

  const std::string text = formatter ? formatter(arguments[*index], format) : arguments[*index].ToString(format);
  // A negative width aligns to the left: -5 writes "ab" with three spaces after it. Longer text is
  // not cut.
  return *width < 0 ? ::fmt::format("{:<{}}", text, -*width) : ::fmt::format("{:>{}}", text, *width);
}

}  // namespace

std::string FormatArg::ToString(std::string_view format, const NumberCulture& culture) const {
  return std::visit([&](const auto& held) { return FormatValue(held, format, culture); }, value);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> arguments, const ArgFormatter& formatter) {
  std::string text;
  for (size_t at = 0; at < format.size(); ++at) {
    const char next = format[at];
    if (next != '{' && next != '}') {
      text += next;
    } else if (at + 1 < format.size() && format[at + 1] == next) {
      text += format[++at];
    } else {
      const size_t close = format.find('}', at);
      // A closing brace on its own and an opening one that is never closed both end here.
      if (next == '}' || close == npos) ThrowMalformed(format);
      const std::optional<std::string> expanded = Expand(format.substr(at + 1, close - at - 1), arguments, formatter);
      if (!expanded) ThrowMalformed(format);
      text += *expanded;
      // The loop's own step then moves past the closing brace.
      at = close;
    }
  }
  return text;
}

}  // namespace mochi
