// A rounded rectangle in its graphic's colour, smooth at any size and with no texture.
#pragma once

#include "engine/ui/graphics/graphic.h"

namespace engine {

class DrawList;
struct Brush;

class Panel : public Graphic {
 public:
  static void Describe(Description<Panel>& d);

  void Paint(Painter& painter) const override;

  // Top left, top right, bottom right, bottom left. None grows past half the shorter side, so 999 makes a pill.
  Vec4 radius{0};
  std::optional<Color> bottom_color;  // Makes a gradient, which takes the alpha of `color` on top of its own.

  float border = 0;  // Inside the rectangle.
  Color border_color;

  // A darker edge along the bottom that makes it look raised.
  float lip = 0;
  std::optional<Color> lip_color;
  // The strength of a soft highlight over the upper half.
  float gloss = 0;

  float shadow = 0;  // How far it blurs.
  Vec2 shadow_offset{0, -4};
  Color shadow_color = Color::FromBytes(0x4A, 0x28, 0x14, 0x50);
};

// A soft highlight over the upper half of a rounded face.
void PaintGloss(DrawList& list, const Brush& brush, const Rect& face, Vec4 radius, float strength);

}  // namespace engine
