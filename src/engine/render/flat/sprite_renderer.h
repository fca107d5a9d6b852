// Shows a sprite in its object's x-y plane.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  static void Describe(Description<SpriteRenderer>& d);

  Bounds bounds() const override;
  void Draw(DrawList& list) override;

  Ref<Sprite> sprite;
  Color color;
  float saturation = 1;
  bool additive = false;
  bool flip_x = false;
  bool flip_y = false;
  Vec2 size{0};  // In place of the sprite's own. A sprite with a border is sliced to it.

 private:
  Rect rect() const;
  Mat4 transform() const;
};

}  // namespace engine
