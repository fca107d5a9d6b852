// Emoji and short texts as pictures, from the installed fonts.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace desktop {

// RGBA with straight alpha, row 0 at the bottom.
struct Lettering {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// 128 pixels square. Throws unless the text is one emoji that the font has.
Lettering DrawEmoji(std::string_view emoji);

// One white line in the game's bold font, cut to its ink. Throws when there is no ink.
Lettering DrawText(std::string_view text, int font_size);

}  // namespace desktop
