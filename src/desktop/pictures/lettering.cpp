/*
 * Draws text with SDL_ttf and copies a rectangle of it into a texture. DrawEmoji and DrawText each
 * keep one font open for the whole run, draw through Render, look for ink with InkOf and hand a
 * part to Cut. An emoji gives a fixed square or null, a text the box of its ink or an exception.
 */
#include "desktop/pictures/lettering.h"

#include <SDL_ttf.h>

#include "engine/base/exception.h"

namespace desktop {
namespace {

using namespace engine;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kTextFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr int kEmojiSide = 128;
constexpr int kEmojiCellWidth = 136;

TTF_Font* OpenFont(const char* file) {
  TTF_Font* font = TTF_Init() == 0 ? TTF_OpenFont(file, kEmojiSide) : nullptr;
  if (!font) throw Exception(fmt::format("Can't open the font {}: {}", file, TTF_GetError()));
  return font;
}

// Null for a text with no width.
Surface Render(TTF_Font* font, std::string_view text) {
  const Surface drawn(TTF_RenderUTF8_Blended(font, std::string(text).c_str(), {255, 255, 255, 255}), SDL_FreeSurface);
  // This format keeps the bytes in the order red, green, blue, alpha on any machine, which
  // PixelAt's callers count on.
  return {drawn ? SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr, SDL_FreeSurface};
}

const uint8_t* PixelAt(const SDL_Surface& surface, int x, int y) {
  return static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
}

SDL_Rect InkOf(const SDL_Surface& surface) {
  SDL_Rect ink{};
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      const SDL_Rect pixel{x, y, 1, 1};
      // SDL_UnionRect passes over an empty rectangle, so the first inked pixel starts the box;
      // with no ink the width stays 0.
      if (PixelAt(surface, x, y)[3] != 0) SDL_UnionRect(&ink, &pixel, &ink);
    }
  }
  return ink;
}

Ref<Texture> Cut(const SDL_Surface& surface, SDL_Rect part) {
  std::string pixels;
  // The bottom row goes in first.
  for (int y = part.y + part.h - 1; y >= part.y; --y) {
    for (int x = part.x; x < part.x + part.w; ++x) {
      const uint8_t* rgba = PixelAt(surface, x, y);
      // Colours are multiplied by alpha and rounded: 255 at alpha 128 gives (32640 + 127) / 255 =
      // 128.
      for (int channel = 0; channel < 3; ++channel) pixels += static_cast<char>((rgba[channel] * rgba[3] + 127) / 255);
      pixels += static_cast<char>(rgba[3]);
    }
  }
  return New<Texture>(part.w, part.h, std::move(pixels));
}

}  // namespace

Ref<Texture> DrawEmoji(std::string_view emoji) {
  static TTF_Font* const font = OpenFont(kEmojiFont);
  const Surface surface = Render(font, emoji);
  // Two emoji side by side are wider than one cell and give null. The height check keeps the 128
  // rows that Cut reads inside the surface.
  if (!surface || surface->w != kEmojiCellWidth || surface->h < kEmojiSide || InkOf(*surface).w == 0) return nullptr;
  return Cut(*surface, {(kEmojiCellWidth - kEmojiSide) / 2, 0, kEmojiSide, kEmojiSide});
}

Ref<Texture> DrawText(std::string_view text, int font_size) {
  static TTF_Font* const font = OpenFont(kTextFont);
  // The font is shared between calls, so each sets its own size.
  TTF_SetFontSize(font, font_size);
  const Surface surface = Render(font, text);
  const SDL_Rect ink = surface ? InkOf(*surface) : SDL_Rect{};
  if (ink.w == 0) throw Exception(fmt::format("The text '{}' shows nothing", text));
  return Cut(*surface, ink);
}

}  // namespace desktop
