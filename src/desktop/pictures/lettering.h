// Emoji and short texts as pictures, from the installed fonts.
#pragma once

#include <string_view>

#include "engine/render/texture.h"

namespace desktop {

// 128 pixels square. Unset unless the text is one emoji that the font has.
engine::Ref<engine::Texture> DrawEmoji(std::string_view emoji);

// One white line in the game's bold font, cut to its ink. Throws when there is no ink.
engine::Ref<engine::Texture> DrawText(std::string_view text, int font_size);

}  // namespace desktop
