/*
 * Turns a pointer click into the described calls and then the event, provided that the control is
 * usable at that moment.
 */
#include "engine/ui/controls/button.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_COMPONENT(Button);

void Button::Describe(Description<Button>& d) {
  d.Extends<Control>();
  d.Field("on_click", &Button::calls_);
  d.Shorthand("on_click");
}

void Button::Invoke() {
  for (const MethodCall& call : calls_) call();
  on_click.Fire();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsUsable()) Invoke();
}

}  // namespace engine
