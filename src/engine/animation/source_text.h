// Takes apart the short phrases in which clips and controllers are written.
#pragma once

#include <string_view>
#include <vector>

namespace engine::SourceText {

// The pieces between separators, without the blanks round them. Empty pieces are left out.
inline std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, text.find_first_of(separators));
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    const size_t first = piece.find_first_not_of(' ');
    if (first != piece.npos) pieces.push_back(piece.substr(first, piece.find_last_not_of(' ') - first + 1));
  }
  return pieces;
}

// Cuts the suffix off, and says whether it was there.
inline bool TakeSuffix(std::string_view& text, char suffix) {
  if (!text.ends_with(suffix)) return false;
  text.remove_suffix(1);
  return true;
}

}  // namespace engine::SourceText
