/*
 * Both queries read the input or screen state at the moment of the call and keep nothing, so
 * IsTapped has to be asked in every frame.
 */
#include "ui/widgets/pointer_helpers.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace mochi {

REGISTER_COMPONENT(ClickHandlerMediator);
REGISTER_COMPONENT(ClickReceiver);

bool InputUtils::IsTapped() {
  return Input::WentDown() || (!Input::touches().empty() && Input::touches().front().phase == TouchPhase::Ended);
}

bool InputUtils::IsInputInScreen(Vec2 mouse_pos) {
  return mouse_pos.y > 0 && Rect{{0, 0}, Screen::size()}.Contains(mouse_pos);
}

}  // namespace mochi
