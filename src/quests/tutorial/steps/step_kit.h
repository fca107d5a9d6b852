// What the tutorial's steps share: quieting the room, and the bubble, arrow and messages that they speak through.
#pragma once

#include "core/prelude.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace mochi {

struct ConfMessage;
class HintManager;
class TutorialArrowManager;

namespace TutorialStepKit {

// Taps on the pet, decor and floor do nothing, and the pet thinks nothing.
void QuietRoom();
Ref<HintManager> Hint();
Ref<TutorialArrowManager> Arrow();
ConfMessage Message(const std::string& name);
// With the message's text prepared.
std::string MessageText(const std::string& name);
Ref<RectTransform> RectOf(const Ref<Component>& control);
// The room's quest hint for the current task, when at home.
void ShowTaskHint();
void SetButtonEnabled(const Ref<Button>& button, bool enabled);

}  // namespace TutorialStepKit
}  // namespace mochi
