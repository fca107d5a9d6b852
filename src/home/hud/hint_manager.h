// Owns the tutorial's one speech bubble, and makes the quests'. It is reached as `G::windows->GetHintManager()`.
#pragma once

#include "config/texts.h"
#include "core/prelude.h"

namespace mochi {

struct ConfQuestTask;
class QuestGrannyHint;
class TutorialGrannyHint;

class HintManager : public Component {
 public:
  static void Describe(Description<HintManager>& d);

  // It stays until it is hidden, whatever the message's duration.
  void ShowHint(const ConfMessage& conf_message);
  void ShowHint(std::string message, float duration, EnumMessageType message_type);
  // Until the player taps or the duration is over. The bubble stays afterwards.
  Routine ShowHintAndWait(ConfMessage conf_message);
  Routine ShowHintAndWait(std::string message, float duration, EnumMessageType message_type);
  void HideHint();
  Routine HideHintAndWait();

  // A new bubble, which removes itself.
  Ref<QuestGrannyHint> ShowQuestHint(const ConfQuestTask& conf_task);

  // The tutorial's bubble, once it has been made; hidden or not.
  Ref<TutorialGrannyHint> tutorial_hint() const;

 private:
  Link<TutorialGrannyHint> hint_instance_;
  Link<SceneObject> hud_container_;
  Ref<Template> pf_tutorial_hint_;
  Ref<Template> pf_quest_hint_;
};

}  // namespace mochi
