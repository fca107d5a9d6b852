// Small questions about the pointer, and components that turn a click into an event.
#pragma once

#include "core/prelude.h"
#include "engine/input/pointer_event.h"

namespace mochi {

namespace InputUtils {

// The button went down in this frame, or the first touch ended.
bool IsTapped();
// The bottom row of pixels does not count.
bool IsInputInScreen(Vec2 mouse_pos);

}  // namespace InputUtils

namespace PointerEventExtensions {

inline bool HasDragged(const PointerEvent& data, float tolerance = 10) {
  return Distance(data.press_position, data.position) >= tolerance;
}

}  // namespace PointerEventExtensions

class ClickHandlerMediator : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override { on_click.Fire(); }

  Event<> on_click;
};

class ClickReceiver : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override { on_click.Fire(event); }

  Event<const PointerEvent&> on_click;
};

}  // namespace mochi
