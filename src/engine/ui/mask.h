// Cuts an object's children to its rectangle.
#pragma once

#include "engine/ui/element.h"

namespace engine {

class Mask : public Element {
 public:
  static void Describe(Description<Mask>& d);

  std::optional<Rect> ClipRect() const override { return padding.Inside(rect_transform().rect()); }

  Margins padding;
};

}  // namespace engine
