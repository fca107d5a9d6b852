/*
 * Fits the picture into the rectangle, cuts it down to the filled part, and draws that as a
 * sector, a sliced sprite, a quad or a rounded box. Painting and the per-pixel hit test both start
 * from PictureRect, so they agree on where the picture lies.
 */
#include "engine/ui/graphics/image.h"

#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

Vec2 UvOf(Vec2 point, const Rect& whole) { return (point - whole.min) / whole.size(); }

// A fan from the centre: clockwise from the top, through each corner that the sweep passes.
void PaintSector(DrawList& list, const Brush& brush, const Rect& rect, const Texture* texture, float amount) {
  // Room for the centre, the top, four corners and the end of the sweep. An amount of 0.5 uses
  // five: centre, top, the two right corners, bottom.
  std::array<Corner, 7> fan;
  size_t count = 0;
  const auto add = [&](Vec2 direction) {
    const Vec2 point = rect.center() + direction * rect.size() / 2.0f;
    fan[count++] = {point, UvOf(point, rect)};
  };
  const auto add_edge = [&](float turn) {
    const Vec2 way(std::sin(turn * 2 * kPi), std::cos(turn * 2 * kPi));
    // Dividing by the longer component pushes the direction out from the circle to the edge of a
    // square, which `add` then scales to the rectangle. An eighth of a turn lands exactly on the
    // top right corner.
    add(way / std::max(std::abs(way.x), std::abs(way.y)));
  };
  add({0, 0});
  add_edge(0);
  for (float corner = 0.125f; corner < amount; corner += 0.25f) add_edge(corner);
  add_edge(amount);
  list.AddPolygon(brush, std::span(fan).first(count), texture);
}

}  // namespace

REGISTER_COMPONENT(Image);

void Image::Describe(Description<Image>& d) {
  d.Extends<Graphic>();
  d.Field("sprite", &Image::sprite);
  d.Field("texture", &Image::texture);
  d.Field("material", &Image::material);
  d.Field("preserve_aspect", &Image::preserve_aspect);
  d.Field("sliced", &Image::sliced);
  d.Field("fill", &Image::fill);
  d.Field("fill_amount", &Image::fill_amount);
  d.Field("radius", &Image::radius);
  d.Field("gloss", &Image::gloss);
  d.Field("alpha_threshold", &Image::alpha_threshold);
  d.Shorthand("sprite");
}

// A sprite wins over the texture, even when the sprite's own texture is null.
const Texture* Image::picture() const { return sprite ? sprite->texture.get() : texture.get(); }

Vec2 Image::native_size() const {
  return sprite ? sprite->size() : texture ? texture->size() : rect_transform().size();
}

void Image::SetNativeSize() { rect_transform().set_size(native_size()); }

Rect Image::PictureRect() const {
  const Rect rect = rect_transform().rect();
  if (!picture() || !preserve_aspect || sliced) return rect;
  const Vec2 ratios = rect.size() / native_size();
  // The smaller ratio lets the whole picture fit: a 50 by 50 picture in 200 by 100 has ratios 4
  // and 2, and is shown at 100 by 100 in the middle.
  return Rect::FromCenter(rect.center(), native_size() * std::min(ratios.x, ratios.y));
}

Rect Image::FilledPart(const Rect& whole) const {
  // The edge opposite the fill's start moves in. From the left at 0.25, a width of 200 loses 150
  // on its right. None and Radial keep the whole.
  const Vec2 missing = whole.size() * (1 - Clamp01(fill_amount));
  Rect part = whole;
  if (fill == Fill::Left) part.max.x -= missing.x;
  if (fill == Fill::Right) part.min.x += missing.x;
  if (fill == Fill::Bottom) part.max.y -= missing.y;
  if (fill == Fill::Top) part.min.y += missing.y;
  return part;
}

void Image::Paint(Painter& painter) const {
  const Rect whole = PictureRect();
  const Rect part = FilledPart(whole);
  if (part.empty() || color.a <= 0) return;
  Brush brush = painter.Tinted(color);
  if (material) brush.Apply(*material);

  DrawList& list = painter.list;
  if (fill == Fill::Radial) {
    PaintSector(list, brush, whole, picture(), Clamp01(fill_amount));
  } else if (sprite && sliced) {
    list.AddSliced(brush, part, *sprite);
  } else if (picture() || radius == 0) {
    // UVs are taken within the whole picture, so a partial fill crops it and does not squeeze it.
    list.AddQuad(brush, part, picture(), {UvOf(part.min, whole), UvOf(part.max, whole)});
  } else {
    list.AddBox(brush, {.rect = part, .radius = Vec4(radius)});
    PaintGloss(list, painter.Tinted(kWhite.WithAlpha(color.a)), part, Vec4(radius), gloss);
  }
}

bool Image::IsHit(Vec2 local_point) const {
  if (!Graphic::IsHit(local_point)) return false;
  if (alpha_threshold <= 0 || !picture()) return true;
  // Measured against the whole picture, not its filled part, so the fill amount does not change
  // what can be hit.
  const Vec2 pixel = UvOf(local_point, PictureRect()) * picture()->size();
  return picture()->GetPixel(FloorToInt(pixel.x), FloorToInt(pixel.y)).a >= alpha_threshold;
}

}  // namespace engine
