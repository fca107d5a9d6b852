// Breaks glyphs into lines and places them in a rectangle.
#pragma once

#include <span>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/ui/alignment.h"
#include "engine/ui/text/rich_text.h"

namespace engine {

struct TextFormat {
  Rect area;  // An axis with no length sets no limit.
  float font_size = 0;
  float min_font_size = 0;  // It shrinks as far as this to fit the area without breaking a word.
  float line_spacing = 1;
  Align align = Align::Center;
  bool wrap = true;

  bool operator==(const TextFormat&) const = default;
};

struct TextLayout {
  // Where each glyph begins, and last where the text ends: on the left, halfway up the line.
  std::vector<Vec2> pens;
  float font_size = 0;
  Vec2 size{0, 0};
};

TextLayout LayOutText(std::span<const Glyph> glyphs, const TextFormat& format);

}  // namespace engine
