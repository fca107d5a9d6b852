/*
 * Cuts texts into pieces with Split, on which the version codes and the CSV table are built, while
 * ParseInt reads the version parts. The pieces are views into the text that was split, so it must
 * outlive them.
 */
#include "core/text/text_utils.h"

#include <charconv>

#include "core/platform.h"
#include "engine/math/random.h"

namespace mochi {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1)) {
    pieces.push_back(text.substr(0, at));
  }
  // What follows the last separator counts even if empty: "1..2" gives "1", "" and "2".
  pieces.push_back(text);
  return pieces;
}

std::optional<int32_t> ParseInt(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  // A text of blanks alone becomes empty here, as npos + 1 is 0, and from_chars then fails on it.
  text = text.substr(0, text.find_last_not_of(kSpace) + 1);
  text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
  // from_chars takes no "+", so it is dropped first; "+-5" keeps it and is refused rather than
  // read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

int32_t VersionUtils::GetCode(std::string_view version) {
  const std::vector<std::string_view> parts = Split(version, '.');
  if (parts.size() > std::size(multiplier_for_version_part)) return -1;
  uint32_t code = 0;
  // A part that is no number counts as 0, so "1.x.3" gives 1000003.
  for (size_t i = 0; i < parts.size(); ++i) code += ParseInt(parts[i]).value_or(0) * multiplier_for_version_part[i];
  return static_cast<int32_t>(code);
}

int32_t VersionUtils::Compare(std::string_view version_a, std::string_view version_b) {
  const int32_t a = GetCode(version_a), b = GetCode(version_b);
  // Tested before -1, so an empty version against a malformed one gives 0.
  if (a == 0 || b == 0) return 0;
  if (a == -1 || b == -1) return -1;
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

std::string RandomString::Generate(uint32_t length) {
  constexpr std::string_view kPool = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string text(length, ' ');
  for (char& letter : text) letter = kPool[engine::Random::Int(0, kPool.size())];
  return text;
}

CsvMapping::CsvMapping(std::string_view csv_resource_file) {
  const std::string text = *Platform::ReadResourceBytes(csv_resource_file, true);
  for (const std::string_view line : Split(text, '\n')) {
    const std::vector<std::string_view> fields = Split(line, ';');
    // A later line with the same key replaces the earlier value, and a line without ";" is
    // skipped.
    if (fields.size() >= 2) insert_or_assign(std::string(fields[0]), fields[1]);
  }
}

}  // namespace mochi
