/*
 * Works on UTF-8 texts by code point where characters matter: ToCodePoints decodes, and Length,
 * CheckOnlyLettersAndDigits and Reverse build on it. The other functions work on plain bytes, to
 * repeat a text, adapt an address or a price, read a version or copy a stream.
 */
#include "core/text/strings.h"

#include <utf8proc.h>

#include <istream>

#include "core/platform.h"
#include "core/prelude.h"
#include "core/text/text_utils.h"

namespace mochi {

std::u32string StringExtensions::ToCodePoints(std::string_view text) {
  std::u32string points;
  while (!text.empty()) {
    utf8proc_int32_t point = 0;
    const auto size = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), text.size(), &point);
    points += size > 0 ? static_cast<char32_t>(point) : U'\uFFFD';
    // A failed decode skips one byte, so the loop always advances: a "₽" cut to its first two
    // bytes gives two U+FFFD.
    text.remove_prefix(size > 0 ? size : 1);
  }
  return points;
}

int StringExtensions::Length(std::string_view text) {
  int units = 0;
  // A point above 0xFFFF takes a surrogate pair in UTF-16, so "a😀" has length 3.
  for (const char32_t point : ToCodePoints(text)) units += point > 0xFFFF ? 2 : 1;
  return units;
}

std::string StringExtensions::Repeat(std::string_view text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

bool StringExtensions::CheckOnlyLettersAndDigits(std::string_view name) {
  // An empty name passes too, as all_of holds for no elements.
  return std::ranges::all_of(ToCodePoints(name), [](char32_t point) {
    const utf8proc_category_t category = utf8proc_category(point);
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) || category == UTF8PROC_CATEGORY_ND;
  });
}

std::string GameExtensions::MakeNoCacheUrl(std::string_view url) {
  const std::array noise{Random::Float(), Random::Float()};
  return Format("{0}{3}t={1:F7}{2:F7}", url, noise[0], noise[1], url.find('?') == std::string_view::npos ? "?" : "&");
}

std::string GameExtensions::FixRubleSign(std::string price) {
  constexpr std::string_view kRuble = "₽";
  if (!Platform::IsiOS()) return price;
  // Searching from the start again comes to an end, because "p." holds no "₽".
  for (size_t at; (at = price.find(kRuble)) != std::string::npos;) price.replace(at, kRuble.size(), "p.");
  return price;
}

std::string Extensions::Reverse(std::string_view text) {
  std::string reversed;
  for (const char32_t point : StringExtensions::ToCodePoints(text)) {
    utf8proc_uint8_t bytes[4];
    // Whole code points go to the front, so multi-byte characters stay intact, but a combining
    // mark ends up before its letter.
    reversed.insert(reversed.begin(), bytes, bytes + utf8proc_encode_char(point, bytes));
  }
  return reversed;
}

bool Extensions::ExtractVersion(std::string_view version, int32_t& major, int32_t& minor, int32_t& patch) {
  major = minor = patch = 0;
  const std::vector<std::string_view> parts = Split(version, '.');
  if (parts.size() != 2 && parts.size() != 3) return false;
  int32_t* const outputs[] = {&major, &minor, &patch};
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::optional<int32_t> number = ParseInt(parts[i]);
    if (!number) return false;
    *outputs[i] = *number;
  }
  return true;
}

int64_t Extensions::CopyTo(std::istream& src, std::ostream& dest) {
  int64_t count = 0;
  // A short last read fails the stream but still reports its bytes in gcount, so they are written;
  // the next read then yields 0 and ends the loop.
  for (char chunk[8192]; src.read(chunk, sizeof chunk).gcount() > 0; count += src.gcount())
    dest.write(chunk, src.gcount());
  return count;
}

}  // namespace mochi
