// Operations on UTF-8 texts and on byte streams.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace mochi {

namespace StringExtensions {

// A malformed byte reads as U+FFFD.
std::u32string ToCodePoints(std::string_view text);
// In UTF-16 units, which is how the limits on names are counted.
int Length(std::string_view text);
std::string Repeat(std::string_view text, int count);
// In the Unicode sense, so Cyrillic passes.
bool CheckOnlyLettersAndDigits(std::string_view name);

}  // namespace StringExtensions

namespace GameExtensions {

// The address with a query value that differs in each call.
std::string MakeNoCacheUrl(std::string_view url);
// On iOS, "₽" becomes "p.".
std::string FixRubleSign(std::string price);

}  // namespace GameExtensions

namespace Extensions {

std::string Reverse(std::string_view text);
// Of "1.2" or "1.2.3". On failure the outputs hold the parts read so far, and 0 for the rest.
bool ExtractVersion(std::string_view version, int32_t& major, int32_t& minor, int32_t& patch);
// Copies until the source yields no more, whatever length it claims, and returns the count.
int64_t CopyTo(std::istream& src, std::ostream& dest);

}  // namespace Extensions
}  // namespace mochi
