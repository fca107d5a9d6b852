// How a label's letters are dressed: what the game swaps to make a text look dangerous or festive.
#pragma once

#include <optional>

#include "engine/assets/asset.h"
#include "engine/math/color.h"

namespace engine {

// Lengths are fractions of the font size.
struct TextDress {
  std::optional<Color> color;  // In place of the label's own, whose alpha still counts.
  Color outline = kClear;
  float outline_width = 0.1f;
  Color shadow = kClear;
  Vec2 shadow_offset{0, -0.07f};
};

class TextStyle : public Asset, public TextDress {
 public:
  static void Describe(Description<TextStyle>& d);
};

}  // namespace engine
