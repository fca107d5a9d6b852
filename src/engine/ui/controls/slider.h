// A value that is dragged from left to right. It moves its fill and its handle by their anchors.
#pragma once

#include "engine/ui/controls/control.h"

namespace engine {

class Slider : public Control, public IDragHandler {
 public:
  static void Describe(Description<Slider>& d);

  Slider() { dip = 0; }

  float value() const { return value_; }
  // Keeps it within the range, and fires on_change when that is a change.
  void set_value(float value);
  void SetWithoutNotice(float value);
  float normalized_value() const { return InverseLerp(min, max, value_); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void SizeChildren() override;
  bool LaidOutOnRequest() const override { return true; }

  LayoutInput<float> min{this, 0};
  LayoutInput<float> max{this, 1};
  LayoutInput<bool> whole_numbers{this, false};
  Event<float> on_change;

 private:
  LayoutInput<float> value_{this, 0};
  LayoutInput<Link<RectTransform>> fill_{this, nullptr};
  LayoutInput<Link<RectTransform>> handle_{this, nullptr};
  std::vector<MethodCall> calls_;
};

}  // namespace engine
