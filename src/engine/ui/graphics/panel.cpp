/*
 * Paints a rounded box in layers from back to front: shadow, lip, face, highlight. Each layer
 * covers the one before, so their order matters. PaintGloss takes any face, and Image uses it for
 * its plain rectangles too.
 */
#include "engine/ui/graphics/panel.h"

#include "engine/reflect/describe.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

constexpr Color kLipShade{0.78f, 0.78f, 0.78f};

}  // namespace

REGISTER_COMPONENT(Panel);

void Panel::Describe(Description<Panel>& d) {
  d.Extends<Graphic>();
  d.Field("radius", &Panel::radius);
  d.Field("bottom_color", &Panel::bottom_color);
  d.Field("border", &Panel::border);
  d.Field("border_color", &Panel::border_color);
  d.Field("lip", &Panel::lip);
  d.Field("lip_color", &Panel::lip_color);
  d.Field("gloss", &Panel::gloss);
  d.Field("shadow", &Panel::shadow);
  d.Field("shadow_offset", &Panel::shadow_offset);
  d.Field("shadow_color", &Panel::shadow_color);
  d.Shorthand("color");
}

void Panel::Paint(Painter& painter) const {
  const Rect rect = rect_transform().rect();
  if (rect.empty()) return;
  // The brush carries the colour's alpha, so all layers fade together. The face and the default
  // lip shade are therefore given an alpha of 1, or it would count twice.
  const Brush brush = painter.Tinted(kWhite.WithAlpha(color.a));

  if (shadow > 0) {
    const Rect cast{rect.min + shadow_offset, rect.max + shadow_offset};
    painter.list.AddBox(brush, {.rect = cast, .radius = radius, .color = shadow_color, .blur = shadow});
  }
  if (lip > 0) {
    const Color shade = lip_color.value_or(bottom_color.value_or(color).WithAlpha(1) * kLipShade);
    // It ends below the top, where it would show as a fringe round the face.
    painter.list.AddBox(brush, {.rect = {rect.min, rect.max - Vec2(0, lip)}, .radius = radius, .color = shade});
  }
  // With a height of 50 and a lip of 6, the lip's box spans 0 to 44 and the face 6 to 50, which
  // leaves the lowest 6 in view.
  const Rect face{rect.min + Vec2(0, lip), rect.max};
  painter.list.AddBox(brush, {face, radius, color.WithAlpha(1), bottom_color, border, border_color});
  PaintGloss(painter.list, brush, face, radius, gloss);
}

void PaintGloss(DrawList& list, const Brush& brush, const Rect& face, Vec4 radius, float strength) {
  // A face 40 high gets a margin of 3.6 above and 5.4 at each side. From about 67 high, the margin
  // stays at 6.
  const float margin = std::min(face.height() * 0.09f, 6.0f);
  const Rect upper{{face.min.x + margin * 1.5f, face.center().y}, face.max - Vec2(margin * 1.5f, margin)};
  if (strength <= 0 || upper.empty()) return;
  list.AddBox(brush, {upper, glm::max(radius - margin, 0.0f), kWhite.WithAlpha(strength * 1.5f),
                      kWhite.WithAlpha(strength * 0.3f)});
}

}  // namespace engine
