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
  bool LaidOutOnRequest() const override { return true; }

  LayoutInput<Axes> axes{this, Axes::Both};
  LayoutInput<Vec2> min{this, {0, 0}};
  LayoutInput<Vec2> max{this, {kInfinity, kInfinity}};
};

class AspectFitter : public Element {
 public:
  NESTED_ENUM(Mode, FitParent, CoverParent, HeightFromWidth, WidthFromHeight);

  static void Describe(Description<AspectFitter>& d);

  void SizeChildren() override;
  bool LaidOutOnRequest() const override { return true; }

  LayoutInput<Mode> mode{this, Mode::FitParent};
  LayoutInput<float> ratio{this, 1};  // Width over height.
};

}  // namespace engine
