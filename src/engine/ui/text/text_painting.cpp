/*
 * Paints the letters in three passes over the whole text, shadow, outline and fill, and then the
 * emoji once on top. A pass differs from the others only in its color, fatness and offset. The
 * layout must have been made from the same glyphs, because a glyph and its pen are matched by
 * index.
 */
#include "engine/ui/text/text_painting.h"

#include "engine/render/sprite.h"
#include "engine/services/service.h"
#include "engine/ui/painter.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/glyph_atlas.h"

namespace engine {
namespace {

// Lengths are fractions of the font size. The typeface's own bold is a little thin for a game.
constexpr float kWeight = 0.008f;
constexpr float kBoldWeight = 0.028f;
constexpr float kItalicSlant = 0.2f;

// One layer of the letters.
struct Pass {
  // At an alpha of 0 the pass is skipped altogether.
  Color color;
  bool takes_markup_color = false;
  float fatness = 0;
  Vec2 offset{0, 0};
};

void PaintLetters(DrawList& list, const Brush& brush, std::span<const Glyph> glyphs, const TextLayout& layout,
                  const Pass& pass) {
  if (pass.color.a <= 0) return;
  // A pen is halfway up the line, so the baseline lies half a capital's height below it. The sum
  // is multiplied by the glyph's own size later, so a letter at scale 2 also casts its shadow
  // twice as far.
  const Vec2 to_baseline = pass.offset - Vec2(0, Service<Font>().cap_height() / 2);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& glyph = glyphs[i];
    if (glyph.emoji || glyph.is_blank()) continue;
    const GlyphAtlas::Entry& entry = GlyphAtlas::instance().Get(glyph.letter);
    if (!entry.page) continue;

    const float size = layout.font_size * glyph.markup.scale;
    const Rect rect = Rect::FromSize(layout.pens[i] + (to_baseline + entry.rect.min) * size, entry.rect.size() * size);
    // An outline of 0.1 makes a plain letter 0.108 fat and a bold one 0.128, so the outline of a
    // bold letter grows along with it.
    const float fatness = pass.fatness + (glyph.markup.bold ? kBoldWeight : kWeight);
    list.AddGlyph(brush,
                  {.rect = rect,
                   .uv = entry.uv,
                   .color = pass.takes_markup_color ? glyph.markup.color.value_or(pass.color) : pass.color,
                   .edge = std::max(0.5f - fatness * GlyphAtlas::kSlope, 0.05f),
                   .slant = glyph.markup.italic ? rect.height() * kItalicSlant : 0},
                  *entry.page);
  }
}

void PaintEmoji(DrawList& list, const Brush& brush, std::span<const Glyph> glyphs, const TextLayout& layout) {
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Ref<Sprite> sprite = glyphs[i].emoji.As<Sprite>();
    if (!sprite) continue;
    // The side equals the advance, so the picture fills just the room the layout kept for it. At a
    // font size of 40 and an advance of 1.25 it is 50 wide and starts 25 below the pen.
    const float side = glyphs[i].advance * layout.font_size;
    list.AddQuad(brush, Rect::FromSize(layout.pens[i] - Vec2(0, side / 2), Vec2(side)), sprite->texture.get());
  }
}

}  // namespace

void PaintText(Painter& painter, std::span<const Glyph> glyphs, const TextLayout& layout, const TextDress& dress,
               Color color) {
  // The label's alpha is in the brush, which fades the layers and the emoji alike. The fill
  // therefore takes the label's color with an alpha of 1, or the fade would count twice.
  const Brush brush = painter.Tinted(kWhite.WithAlpha(color.a));
  // An unseen outline must not widen the shadow, and its width is 0.1 by default even when its
  // color is clear.
  const float outline = dress.outline.a > 0 ? dress.outline_width : 0;
  const Pass passes[] = {{.color = dress.shadow, .fatness = outline, .offset = dress.shadow_offset},
                         {.color = dress.outline, .fatness = outline},
                         {.color = dress.color.value_or(color.WithAlpha(1)), .takes_markup_color = true}};
  for (const Pass& pass : passes) PaintLetters(painter.list, brush, glyphs, layout, pass);
  PaintEmoji(painter.list, brush, glyphs, layout);
}

}  // namespace engine
