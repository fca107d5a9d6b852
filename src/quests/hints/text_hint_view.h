// A small text tip that goes away by itself a few seconds after it is shown (counted again after a deactivation).
#pragma once

#include "ui/view.h"

namespace engine {
class Label;
class RectTransform;
class SizeFitter;
}  // namespace engine

namespace mochi {

class TextHintView : public View {
 public:
  static void Describe(Description<TextHintView>& d);

  void SetText(std::string text);
  // Stops fitting the width to the text, which then shrinks to fit.
  void SetFixedSize(float size_x, float size_y);

 private:
  void OnEnable() override;
  Routine DestroyLater();

  Link<Label> label_;
  float show_duration_ = 3;
  Link<RectTransform> rect_transform_;
  Link<SizeFitter> size_fitter_;
};

}  // namespace mochi
