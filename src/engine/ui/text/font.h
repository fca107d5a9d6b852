// The service that knows the game's one typeface. Lengths are fractions of the font size.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// How much of each pixel a letter covers, row 0 at the bottom.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // From the pen, which stands on the baseline.
  int bottom = 0;
  std::vector<uint8_t> coverage;
};

class Font {
 public:
  static constexpr int kBitmapSize = 144;  // The font size, in pixels, at which letters are rasterised.

  virtual ~Font() = default;

  virtual float cap_height() = 0;
  virtual bool Has(char32_t letter) = 0;
  virtual float Advance(char32_t letter) = 0;
  virtual float Kerning(char32_t left, char32_t right) = 0;
  virtual GlyphBitmap Rasterise(char32_t letter) = 0;
};

}  // namespace engine
