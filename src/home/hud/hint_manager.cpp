/*
 * Shows the character's speech bubbles inside the HUD container. Tutorial messages go through one
 * bubble that is made on first use and then reused, and the waiting variants poll its state. Quest
 * hints get a fresh bubble per call, which is handed to the caller and not kept.
 */
#include "home/hud/hint_manager.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/quests.h"
#include "quests/hints/granny_hints.h"
#include "quests/messages/messages.h"

namespace mochi {

using MessageExtensions::PrepareMessage;

REGISTER_COMPONENT(HintManager);

void HintManager::Describe(Description<HintManager>& d) {
  d.Field("hud_container", &HintManager::hud_container_).Required();
  d.Field("pf_tutorial_hint", &HintManager::pf_tutorial_hint_).Required();
  d.Field("pf_quest_hint", &HintManager::pf_quest_hint_).Required();
}

void HintManager::ShowHint(const ConfMessage& conf_message) {
  // Passes 0 in place of the message's own duration, unlike ShowHintAndWait.
  ShowHint(PrepareMessage(conf_message), 0, conf_message.message_type);
}

void HintManager::ShowHint(std::string message, float duration, EnumMessageType message_type) {
  if (!hint_instance_) {
    hint_instance_ = Instantiate(pf_tutorial_hint_, hud_container_)->GetComponent<TutorialGrannyHint>();
  }
  // Activated before Show, in case the reused bubble's object was switched off.
  hint_instance_->object()->SetActive(true);
  hint_instance_->Show(std::move(message), duration, message_type);
}

// Taken by value, so the routine keeps its own message while it is suspended.
Routine HintManager::ShowHintAndWait(ConfMessage conf_message) {
  co_await ShowHintAndWait(PrepareMessage(conf_message), conf_message.duration, conf_message.message_type);
}

Routine HintManager::ShowHintAndWait(std::string message, float duration, EnumMessageType message_type) {
  ShowHint(std::move(message), duration, message_type);
  co_await WaitUntil([this] { return hint_instance_->is_timeout; });
}

Ref<TutorialGrannyHint> HintManager::tutorial_hint() const {
  return hint_instance_ ? Ref<TutorialGrannyHint>(hint_instance_) : nullptr;
}

void HintManager::HideHint() {
  if (hint_instance_) hint_instance_->Close();
}

Routine HintManager::HideHintAndWait() {
  HideHint();
  // No bubble counts as hidden, so this ends without waiting if none was made.
  co_await WaitUntil([this] { return !hint_instance_ || hint_instance_->IsHidden(); });
}

Ref<QuestGrannyHint> HintManager::ShowQuestHint(const ConfQuestTask& conf_task) {
  const auto hint = Instantiate(pf_quest_hint_, hud_container_)->GetComponent<QuestGrannyHint>();
  hint->SetPaws(conf_task.paws_required);
  hint->SetIcon(conf_task.icon_path);
  // The task's description is the name of a message, which is looked up and then prepared.
  hint->SetText(PrepareMessage(G::engine->messages->FindByName(conf_task.description)));
  return hint;
}

}  // namespace mochi
