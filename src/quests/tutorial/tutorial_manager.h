// The tutorial, and what it keeps from the player until its time has come.
#pragma once

#include "config/quests.h"
#include "core/prelude.h"
#include "data/saved/quest_rows.h"

namespace mochi {

class TutorialManager : public Object {
 public:
  static constexpr int max_tracking_level = 33;

  // Reports the first start of each early level.
  static void SendM3Analytics(int level);

  // Whether the game has a tutorial that is not finished.
  static bool IsRunning();

  bool is_finished() const { return is_finished_; }
  EnumTutorialHudState hud_state() const { return hud_state_; }

  // Kept on the saved blackboard. Setting it asks for no save.
  bool is_m3_rainbow_disabled() const;
  void set_is_m3_rainbow_disabled(bool disabled);

  // Not saved.
  bool m3_hints_disabled = false;
  bool m3_disable_booster_off_on_tap = false;

  // Passes the event on at once, to whoever listens then.
  void DispatchTutorialEvent(EnumTutorialQuestEvent event) { on_tutorial_event.Fire(event); }

  Event<EnumTutorialQuestEvent> on_tutorial_event;
  Event<EnumTutorialHudState> on_hud_state_change;

 private:
  bool is_finished_ = false;
  EnumTutorialHudState hud_state_ = EnumTutorialHudState::HIDDEN;
};

}  // namespace mochi
