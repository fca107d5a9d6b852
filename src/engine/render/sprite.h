// A texture with what it takes to place it: its size, its pivot and the border that slicing keeps.
#pragma once

#include "engine/math/shapes.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite : public Asset {
 public:
  static void Describe(Description<Sprite>& d);

  Sprite() = default;
  explicit Sprite(Ref<Texture> texture) : texture(std::move(texture)) {}

  // In the interface's units, as is the border.
  Vec2 size() const { return texture->size() / density; }
  // In the world's units, round the pivot.
  Rect bounds() const { return Rect::FromSize(-pivot * size() / pixels_per_unit, size() / pixels_per_unit); }

  Ref<Texture> texture;
  Vec2 pivot{0.5f, 0.5f};
  Vec4 border{0};     // Left, bottom, right, top.
  float density = 1;  // Above 1, the texture is finer than the sprite's size.
  float pixels_per_unit = 100;
};

}  // namespace engine
