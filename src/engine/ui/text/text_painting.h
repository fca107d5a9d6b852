// Draws a laid-out text: all the shadows, then all the outlines, then the letters, so that none covers a neighbour.
#pragma once

#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_style.h"

namespace engine {

class Painter;

void PaintText(Painter& painter, std::span<const Glyph> glyphs, const TextLayout& layout, const TextDress& dress,
               Color color);

}  // namespace engine
