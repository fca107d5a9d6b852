// Turns a text, with its tags, into the glyphs that show it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/color.h"

namespace engine {

struct Markup {
  std::optional<Color> color;
  float scale = 1;
  bool bold = false;
  bool italic = false;
};

// Lengths are fractions of the label's font size.
struct Glyph {
  char32_t letter = 0;
  Ref<Asset> emoji;   // Its sprite, when it is not a letter.
  size_t offset = 0;  // In the text's bytes.
  Markup markup;
  float advance = 0;
  float kerning = 0;  // With the glyph before it.

  bool is_blank() const { return letter == ' ' || letter == '\n'; }
};

// `font_size` is what a size tag in units is measured against.
std::vector<Glyph> ShapeText(std::string_view text, bool rich, float font_size);

}  // namespace engine
