// The tutorial: twenty fixed steps run one after another on the engine, and what it keeps from the player until their
// time has come. It is reached as `G::engine->tutorial_manager`.
#pragma once

#include <span>

#include "config/game_enums.h"
#include "config/quests.h"
#include "core/prelude.h"
#include "data/saved/quest_rows.h"
#include "engine/routine/task.h"

namespace mochi {

class TutorialManager : public Object {
 public:
  static constexpr int max_tracking_level = 33;
  static constexpr std::string_view M3_SETTING_HIDDEN = "m3_settings_hide";
  static constexpr std::string_view M3_RAINBOW_DISABLED = "m3_rainbow_lock";
  static constexpr std::string_view HIDE_SHARE_BUTTON = "hide_share_button";

  // The order in which the steps run, which is not that of their values. RAINBOW has no place in it.
  static std::span<const EnumTutorialStep> step_order();

  explicit TutorialManager(ConfRef<ConfTutorial> conf);

  // Reports the first start of each early level.
  static void SendM3Analytics(int level);
  // Whether the game has a tutorial that is not finished.
  static bool IsRunning();
  // Whether the blackboard hides sharing for now.
  static bool is_share_hidden();

  const ConfTutorial& conf_tutorial() const { return *conf_tutorial_; }
  bool is_finished() const { return is_finished_; }
  EnumTutorialStep current_step() const { return current_step_; }
  EnumTutorialHudState hud_state() const { return hud_state_; }
  bool is_tutorial_running() const { return tutorial_handler_.is_running(); }

  // Unless it is finished, runs the steps from the current one on.
  void Start();
  // Ends the running step, which gives back whatever it holds.
  void Stop();
  void Save(DataTutorial& row) const;
  void Load(const DataTutorial& row);
  // Over at once for the state it has; otherwise once no window is visible.
  Routine SetHudState(EnumTutorialHudState state);
  void DispatchTutorialEvent(EnumTutorialQuestEvent event) { on_tutorial_event.Fire(event); }
  void SkipTutorial();
  // Asks for no save.
  void SetCurrentState(EnumTutorialStep step) { current_step_ = step; }

  // Kept on the saved blackboard, where only their presence counts. Setting one asks for no save.
  bool is_m3_settings_hidden() const;
  void set_is_m3_settings_hidden(bool hidden);
  bool is_m3_rainbow_disabled() const;
  void set_is_m3_rainbow_disabled(bool disabled);
  void set_is_share_hidden(bool hidden);

  // Not saved.
  bool m3_hints_disabled = false;
  bool m3_disable_booster_off_on_tap = false;

  Event<EnumTutorialQuestEvent> on_tutorial_event;
  Event<EnumTutorialHudState> on_hud_state_change;

 private:
  Routine RunTutorial();
  void Finish();

  ConfRef<ConfTutorial> conf_tutorial_;
  EnumTutorialStep current_step_ = EnumTutorialStep::SET_NAME;
  bool is_finished_ = false;
  EnumTutorialHudState hud_state_ = EnumTutorialHudState::HIDDEN;
  RoutineHandle tutorial_handler_;
};

}  // namespace mochi
