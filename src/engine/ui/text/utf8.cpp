/*
 * Decodes a text one code point at a time and starts a new character at each grapheme break,
 * otherwise lengthening the last one.
 */
#include "engine/ui/text/utf8.h"

#include <utf8proc.h>

namespace engine {

std::vector<Character> SplitCharacters(std::string_view text) {
  std::vector<Character> characters;
  utf8proc_int32_t previous = -1;
  utf8proc_int32_t state = 0;
  for (size_t offset = 0; offset < text.size();) {
    utf8proc_int32_t code = -1;
    const auto* rest = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset);
    // An invalid byte gives a negative result. Stepping by 1 then keeps the loop moving.
    const size_t length = std::max<utf8proc_ssize_t>(utf8proc_iterate(rest, std::ssize(text) - offset, &code), 1);
    // The first code point always starts a character, so there is one to lengthen below.
    if (code < 0 || previous < 0 || utf8proc_grapheme_break_stateful(previous, code, &state)) {
      characters.push_back({.offset = offset, .first = code < 0 ? Character::kInvalid : static_cast<char32_t>(code)});
    }
    offset += length;
    characters.back().bytes = text.substr(characters.back().offset, offset - characters.back().offset);
    previous = code;
  }
  return characters;
}

}  // namespace engine
