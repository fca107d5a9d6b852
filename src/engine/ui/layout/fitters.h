// Components that size their own rectangle.
#pragma once

#include "engine/ui/element.h"

namespace engine {

// To what the object's label or layout group asks for.
class SizeFitter : public Element {
 public:
  NESTED_ENUM(Axes, None, Width, Height, Both);

  static void Describe(Description<SizeFitter>& d);

  void SizeSelf() override;

  Axes axes = Axes::Both;
  Vec2 min{0, 0};
  Vec2 max{kInfinity, kInfinity};
};

class AspectFitter : public Element {
 public:
  NESTED_ENUM(Mode, FitParent, CoverParent, HeightFromWidth, WidthFromHeight);

  static void Describe(Description<AspectFitter>& d);

  void SizeChildren() override;

  Mode mode = Mode::FitParent;
  float ratio = 1;  // Width over height.
};

}  // namespace engine
