// UTF-8 texts as the player sees them: a character may be several code points, as many emoji are.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

struct Character {
  static constexpr char32_t kInvalid = 0xFFFD;

  std::string_view bytes;
  size_t offset = 0;  // In the text.
  char32_t first = 0;

  bool is_control() const { return first < ' ' || (first >= 0x7F && first < 0xA0); }
  bool is_line_break() const { return bytes.ends_with('\n'); }
};

// A byte that is not UTF-8 is a character of its own, whose code point is kInvalid.
std::vector<Character> SplitCharacters(std::string_view text);

}  // namespace engine
