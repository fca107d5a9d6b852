/*
 * Provides the engine's font from a TrueType file through SDL_ttf. It opens the file at two sizes:
 * the large ruler_ gives advances, kerning and cap height in ems, and pen_ draws the glyph
 * bitmaps. InstallFonts registers it as the Font service and throws if the file can't be opened.
 */
#include "desktop/fonts/ttf_font.h"

#include <SDL_ttf.h>

#include "engine/services/service.h"
#include "engine/ui/text/font.h"

namespace desktop {
namespace {

using engine::GlyphBitmap;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
// SDL_ttf measures in whole pixels, so it measures at a size where they are fine enough.
constexpr int kMeasuringSize = 1000;

using Face = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

Face OpenFace(int size) {
  Face face(TTF_Init() == 0 ? TTF_OpenFont(kFontFile, size) : nullptr, TTF_CloseFont);
  if (!face) throw engine::Exception(fmt::format("Can't open the font {}: {}", kFontFile, TTF_GetError()));
  // Hinting would bend outlines to the pixel grid of each size, and the ruler's measures would fit
  // the pen's letters less well.
  TTF_SetFontHinting(face.get(), TTF_HINTING_NONE);
  return face;
}

struct Metrics {
  // The fields are zeroed before this body runs, so they stay 0 if SDL_ttf has no metrics for the
  // letter.
  Metrics(const Face& face, char32_t letter) {
    TTF_GlyphMetrics32(face.get(), letter, &left, &right, &bottom, &top, &advance);
  }

  int left = 0;
  int right = 0;
  int bottom = 0;
  int top = 0;
  int advance = 0;
};

// An advance of 620 pixels becomes 0.62 em.
float InEms(int pixels) { return static_cast<float>(pixels) / kMeasuringSize; }

class TtfFont : public engine::Font {
 public:
  float cap_height() override { return cap_height_; }
  bool Has(char32_t letter) override { return TTF_GlyphIsProvided32(ruler_.get(), letter) != 0; }
  float Advance(char32_t letter) override { return InEms(Metrics(ruler_, letter).advance); }
  float Kerning(char32_t left, char32_t right) override {
    return InEms(TTF_GetFontKerningSizeGlyphs32(ruler_.get(), left, right));
  }

  // SDL_ttf draws a whole line's cell, which it extends where the letter sticks out. This keeps the letter's own box.
  GlyphBitmap Rasterise(char32_t letter) override {
    // White on black makes each 8-bit pixel the coverage itself, 0 to 255.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> cell(
        TTF_RenderGlyph32_Shaded(pen_.get(), letter, {255, 255, 255, 255}, {0, 0, 0, 255}), SDL_FreeSurface);
    if (!cell) return {};
    const Metrics box(pen_, letter);
    // A letter taller than the ascent pushes the baseline down in its cell.
    const int baseline = std::max(TTF_FontAscent(pen_.get()), box.top);
    const int first_row = baseline - box.top;
    // With baseline 90, top 70, bottom -20 and a cell 120 high, the rows are 20 to 109: 90 rows,
    // whose lower edge is 20 below the baseline. The cell's height caps the end, so no row is read
    // past the surface.
    const int end_row = std::min(baseline - box.bottom, cell->h);

    GlyphBitmap bitmap{cell->w, std::max(end_row - first_row, 0), std::min(box.left, 0), baseline - end_row};
    // Rows are stored bottom first. They are stepped by pitch, which may exceed the width, and
    // copied by width.
    for (int y = end_row - 1; y >= first_row; --y) {
      const auto* row = static_cast<const uint8_t*>(cell->pixels) + y * cell->pitch;
      bitmap.coverage.insert(bitmap.coverage.end(), row, row + cell->w);
    }
    return bitmap;
  }

 private:
  // Must stay declared before cap_height_, which is measured with it during construction.
  Face ruler_ = OpenFace(kMeasuringSize);
  Face pen_ = OpenFace(kBitmapSize);
  float cap_height_ = InEms(Metrics(ruler_, 'H').top);
};

}  // namespace

void InstallFonts() { engine::Provide<engine::Font>(std::make_unique<TtfFont>()); }

}  // namespace desktop
