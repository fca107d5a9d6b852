/*
 * Draws one sprite as a sliced quad. The bounds and the drawing share the same local rectangle and
 * the same mirrored matrix, so the two agree.
 */
#include "engine/render/flat/sprite_renderer.h"

#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Description<SpriteRenderer>& d) {
  d.Extends<Renderer>();
  d.Field("sprite", &SpriteRenderer::sprite);
  d.Field("color", &SpriteRenderer::color);
  d.Field("saturation", &SpriteRenderer::saturation);
  d.Field("additive", &SpriteRenderer::additive);
  d.Field("flip_x", &SpriteRenderer::flip_x);
  d.Field("flip_y", &SpriteRenderer::flip_y);
  d.Field("size", &SpriteRenderer::size);
  d.Shorthand("sprite");
}

Rect SpriteRenderer::rect() const {
  if (!sprite) return {};
  // The pivot is a fraction of the size: a size of (2, 1) with its pivot at (0.5, 0) starts at
  // (-1, 0).
  return IsZero(size) ? sprite->bounds() : Rect::FromSize(-sprite->pivot * size, size);
}

Mat4 SpriteRenderer::transform() const {
  Mat4 matrix = owner().local_to_world();
  // Negating a column mirrors about the object's origin, where the pivot lies, and leaves the
  // position alone.
  if (flip_x) matrix[0] = -matrix[0];
  if (flip_y) matrix[1] = -matrix[1];
  return matrix;
}

Bounds SpriteRenderer::bounds() const {
  const Rect local = rect();
  return Bounds::FromMinMax({local.min, 0}, {local.max, 0}).Transformed(transform());
}

void SpriteRenderer::Draw(DrawList& list) {
  if (!sprite) return;
  Brush brush = MakeBrush();
  brush.transform = transform();
  brush.tint = brush.tint * color;
  brush.saturation *= saturation;
  // Can turn additive on, but never off.
  brush.additive |= additive;
  list.AddSliced(brush, rect(), *sprite, 1 / sprite->pixels_per_unit);
}

}  // namespace engine
