// The base of the interface's components. Its hooks are called by the walks that lay out, paint and hit-test a canvas.
#pragma once

#include <optional>

#include "engine/math/color.h"
#include "engine/ui/layout/layout_input.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Painter;

// What an object passes down to all that is drawn on and below it.
struct Look {
  Color tint;
  float saturation = 1;
  Mat4 nudge{1};  // In the world. It moves only the picture, so a button never dips out from under the finger.
};

class Element : public Component {
 public:
  static void Describe(Description<Element>& d);

  // Added when the object has none.
  RectTransform& rect_transform() const;

  void OnCreate() override;

  // Layout sizes an object's children, lays each of them out, sizes the object itself, and last places the children.
  // These do nothing here, and note that they were called.
  virtual void SizeChildren() { idle_passes_ |= kIdleSizingChildren; }
  virtual void SizeSelf() { idle_passes_ |= kIdleSizingSelf; }
  virtual void PlaceChildren() { idle_passes_ |= kIdlePlacing; }
  // True when all that its passes read asks for layout when it changes (`RectTransform::NeedsLayout`): rectangles,
  // the scene's shape, `LayoutInput` fields, and whatever else it asks for layout for itself. Layout lays out in every
  // frame an element that does work in a pass and does not say so.
  virtual bool LaidOutOnRequest() const { return false; }
  // Disabled, or one that layout passes by until something asks for it.
  bool waits_to_be_asked() const { return !enabled() || idle_passes_ == kIdleInAll || LaidOutOnRequest(); }
  // Enabled, and not known to do nothing in every pass: what it does there may read its children's places.
  bool works_in_layout() const { return enabled() && idle_passes_ != kIdleInAll; }
  // The room that its content asks for when it may be that wide.
  virtual std::optional<Vec2> PreferredSize(float max_width) const { return std::nullopt; }

  virtual void Affect(Look& look) const {}
  virtual void Paint(Painter& painter) const {}
  // The part of the object's plane outside which its children are neither seen nor hit.
  virtual std::optional<Rect> ClipRect() const { return std::nullopt; }

  virtual bool IsHit(Vec2 local_point) const { return false; }
  // False lets the pointer through the object and all below it.
  virtual bool AdmitsPointer() const { return true; }

 protected:
  // `RectTransform::NeedsLayout` for its object, for what is not a `LayoutInput`.
  void AskForLayout() const { detail::AskForLayoutAt(*this); }

 private:
  static constexpr uint8_t kIdleSizingChildren = 1, kIdleSizingSelf = 2, kIdlePlacing = 4, kIdleInAll = 7;

  mutable Link<RectTransform> rect_transform_;
  uint8_t idle_passes_ = 0;
};

// Calls `visit(Element&)` for each enabled element of the object.
template <class Visit>
void ForEachElement(const SceneObject& object, Visit&& visit) {
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component* component = object.components()[i].get();
    if (!component || !detail::IsA<Element>(*component)) continue;
    auto& element = static_cast<Element&>(*component);
    if (element.enabled()) visit(element);
  }
}

}  // namespace engine
