// Shows a sprite or a texture, tinted. With neither it is a plain rectangle.
#pragma once

#include "engine/ui/graphics/graphic.h"

namespace engine {

class Material;
class Sprite;
class Texture;

class Image : public Graphic {
 public:
  // Where a partial fill starts. A radial one goes clockwise from the top.
  NESTED_ENUM(Fill, None, Left, Right, Bottom, Top, Radial);

  static void Describe(Description<Image>& d);

  // One unit for each of the picture's pixels.
  Vec2 native_size() const;
  void SetNativeSize();

  void Paint(Painter& painter) const override;
  bool IsHit(Vec2 local_point) const override;

  Ref<Sprite> sprite;
  Ref<Texture> texture;    // Shown whole when there is no sprite.
  Ref<Material> material;  // Lends its colour and saturation.

  bool preserve_aspect = true;
  bool sliced = false;  // Keeps the sprite's border at its size, and stretches the rest.
  Fill fill = Fill::None;
  float fill_amount = 1;
  // Rounds the corners of a plain rectangle, or of its filled part: a bar needs no sprite.
  float radius = 0;
  float gloss = 0;  // The strength of a highlight along the top of such a rectangle.
  // The pointer passes through pixels that are less opaque than this.
  float alpha_threshold = 0;

 private:
  const Texture* picture() const;
  Rect PictureRect() const;
  Rect FilledPart(const Rect& whole) const;
};

}  // namespace engine
