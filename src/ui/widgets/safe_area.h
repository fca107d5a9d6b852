// Keep a panel inside the part of the screen that the device leaves free, which here is all of it.
#pragma once

#include "core/prelude.h"

namespace engine {
class RectTransform;
}

namespace mochi {

class IOSSafeAreaAdapter : public Component {
 public:
  static void Describe(Description<IOSSafeAreaAdapter>& d);

  // In pixels.
  static Rect GetSafeArea();
  virtual void ApplySafeArea(const Rect& area) = 0;

 protected:
  void OnStart() override { ApplySafeArea(GetSafeArea()); }

  Link<RectTransform> panel_;
};

// Stretches the panel to the area.
class IOSSafeAreaAnchorAdapter : public IOSSafeAreaAdapter {
 public:
  void ApplySafeArea(const Rect& area) override;
  bool HaveSafeArea() const;
  // Makes a child of the panel cover the whole screen again.
  void ApplyBackgroundTransform(const Ref<RectTransform>& background) const;

 private:
  Rect safe_area_{{0, 0}, {1, 1}};  // As fractions of the screen, so that it holds when the window is resized.
};

// Shrinks the panel until it fits the area.
class IOSSafeAreaScaleAdapter : public IOSSafeAreaAdapter {
 public:
  void ApplySafeArea(const Rect& area) override;
};

}  // namespace mochi
