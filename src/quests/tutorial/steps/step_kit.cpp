/*
 * Gives the steps short access to the window layer, the messages and the current room. The
 * functions keep no state and look everything up when called, so a result should not be kept
 * across a change of screen.
 */
#include "quests/tutorial/steps/step_kit.h"

#include "app/control_mode.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/texts.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "home/hud/home_quest_manager.h"
#include "home/screen/in_room_screen.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "pet/model/thoughts.h"
#include "quests/messages/messages.h"
#include "ui/window_layer.h"

namespace mochi::TutorialStepKit {

void QuietRoom() {
  G::game->SetControlMode(New<NoReactionControlMode>());
  // The control mode lasts after the step; a pet that is not there yet is skipped.
  if (const Ref<Pet>& pet = G::engine->pet_manager->pet()) pet->thoughts->Think(Thought::Null());
}

Ref<HintManager> Hint() { return G::windows->GetHintManager(); }

Ref<TutorialArrowManager> Arrow() { return G::windows->GetArrowManager(); }

ConfMessage Message(const std::string& name) { return G::engine->messages->FindByName(name); }

std::string MessageText(const std::string& name) { return MessageExtensions::PrepareMessage(Message(name)); }

// Goes through the control's owner, so the control must not be null.
Ref<RectTransform> RectOf(const Ref<Component>& control) { return &RectTransform::Of(control->owner()); }

void ShowTaskHint() {
  if (const Ref<InRoomScreen> screen = InRoomScreen::Current()) screen->GetHomeQuestManager()->ShowHintForCurrentTask();
}

void SetButtonEnabled(const Ref<Button>& button, bool enabled) {
  // Accepts a null button, unlike RectOf, so steps need not check the HUD's buttons first.
  if (button) button->set_enabled(enabled);
}

}  // namespace mochi::TutorialStepKit
