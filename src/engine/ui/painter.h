// What an element paints with: the draw list, and a brush that is set to its object's place and look.
#pragma once

#include "engine/render/draw_list.h"

namespace engine {

class Painter {
 public:
  Brush Tinted(Color color) const {
    Brush tinted = brush;
    tinted.tint = brush.tint * color;
    return tinted;
  }

  DrawList& list;
  Brush brush;
};

}  // namespace engine
