// Moves content that is larger than its viewport: by drag, with inertia and springy ends, or by the wheel.
// Code may also move the content itself.
#pragma once

#include "engine/base/event.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/element.h"

namespace engine {

class ScrollView : public Element, public IDragHandler, public IWheelHandler {
 public:
  static void Describe(Description<ScrollView>& d);

  // 0 shows the content's left or bottom end, and 1 its right or top end.
  Vec2 normalized_position() const;
  void set_normalized_position(Vec2 position);
  void set_horizontal_position(float x) { set_normalized_position({x, normalized_position().y}); }
  void set_vertical_position(float y) { set_normalized_position({normalized_position().x, y}); }

  bool is_dragging() const { return dragging_; }
  void StopMovement() { velocity_ = {0, 0}; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(float notches) override;
  void OnLateStep() override;
  void OnDisable() override;
  void PlaceChildren() override;
  // The content asks for layout when it moves or is scaled, as any rectangle does.
  bool LaidOutOnRequest() const override { return true; }
  bool IsHit(Vec2 local_point) const override;

  LayoutInput<Link<RectTransform>> content{this, nullptr};  // Its parent is the viewport.
  LayoutInput<bool> horizontal{this, false};
  LayoutInput<bool> vertical{this, true};
  Event<Vec2> on_scroll;

 private:
  RectTransform& viewport() const;
  Rect Range() const;
  Vec2 axes() const { return Vec2(*horizontal, *vertical); }
  void Coast(float delta_time);

  LayoutInput<Link<RectTransform>> thumb_{this, nullptr};  // Shows the position, within its parent.
  bool dragging_ = false;
  Vec2 grip_{0, 0};  // From the pointer to the content's anchored position.
  Vec2 velocity_{0, 0};
  Vec2 last_position_{0, 0};
};

}  // namespace engine
