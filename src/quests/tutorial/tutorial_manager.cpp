/*
 * Plays the tutorial as a single routine that walks a fixed list of steps, and keeps the step
 * reached, the finished mark and the HUD state for the save. Load has to come before Start,
 * because Start resumes from whatever step is held at that moment. Each completed step moves the
 * stored one forward and asks for a save, so a restart begins with the first step not yet
 * completed. Skipping marks the tutorial finished, lifts the restrictions kept on the blackboard
 * and stops the routine.
 */
#include "quests/tutorial/tutorial_manager.h"

#include "analytics/analytics.h"
#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "core/values.h"
#include "quests/tutorial/tutorial_step_runner.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

using Step = EnumTutorialStep;

// The order here is the order of play. A save holds a step's enum value and not its place in this
// list, so moving entries changes which steps still follow a saved one, and removing an entry ends
// the tutorial for a player whose save stands on it.
constexpr std::array kStepOrder{Step::SET_NAME,
                                Step::FIRST_DAILY,
                                Step::FIRST_M3,
                                Step::SET_CAT_NAME,
                                Step::INFINITE_LIVES,
                                Step::SOFA_UNCOVER,
                                Step::CAGE_UNCOVER,
                                Step::WALL_AND_FLOOR_REPAIR,
                                Step::SHARE_BUTTON,
                                Step::MOUSE_QUEST,
                                Step::UNLOCK_DRESS,
                                Step::M3_BOMBS,
                                Step::SEND_TO_M3,
                                Step::PHOTO_STUDIO,
                                Step::READING_CORNER,
                                Step::HAMMER_BOOSTER,
                                Step::SPINNING_TOP_BOOSTER,
                                Step::PAW_BOOSTER,
                                Step::HOME_BUTTON,
                                Step::LAST_STEP};

bool IsFlagSet(std::string_view name) { return G::pmemory->IsSet(VarName(std::string(name))); }

// Clearing a flag removes the variable instead of storing false, because IsFlagSet asks IsSet and
// nothing more.
void SetFlag(std::string_view name, bool value) {
  if (value) {
    G::pmemory->Set(VarName(std::string(name)), true);
  } else {
    G::pmemory->Unset(VarName(std::string(name)));
  }
}

}  // namespace

std::span<const EnumTutorialStep> TutorialManager::step_order() { return kStepOrder; }

TutorialManager::TutorialManager(ConfRef<ConfTutorial> conf) : conf_tutorial_(std::move(conf)) {}

void TutorialManager::SendM3Analytics(int level) {
  // The limit itself is excluded: with 33, level 32 is the last one reported.
  if (level < max_tracking_level) Analytics::SendTutorialEvent(Format("start_level_{0}", level));
}

bool TutorialManager::IsRunning() { return G::engine->tutorial_manager && !G::engine->tutorial_manager->is_finished(); }

void TutorialManager::Start() {
  if (is_finished_) return;
  if (std::ranges::find(step_order(), current_step_) == step_order().end()) {
    // A step that the order does not hold can never be reached again: the tutorial ends here, as when skipped.
    Log::Errorf("The saved tutorial step {0} is not one that runs; the tutorial ends", current_step_);
    return Finish();
  }
  tutorial_handler_ = G::engine->StartRoutine(RunTutorial());
}

void TutorialManager::Stop() { tutorial_handler_.Stop(); }

void TutorialManager::Save(DataTutorial& row) const {
  row.current_step = static_cast<uint32_t>(current_step_);
  row.is_tutorial_finished = DbExtensions::ToUint(is_finished_);
  row.hud_state = hud_state_;
}

// The cast takes whatever number the row holds; Start checks afterwards that the step is in the
// order.
void TutorialManager::Load(const DataTutorial& row) {
  current_step_ = static_cast<EnumTutorialStep>(row.current_step);
  is_finished_ = DbExtensions::ToBool(row.is_tutorial_finished);
  hud_state_ = row.hud_state;
}

Routine TutorialManager::RunTutorial() {
  const auto order = step_order();
  const auto found = std::ranges::find(order, current_step_);
  // A resumed step is run from its beginning. Start has already made sure that the search finds an
  // element.
  for (auto i = static_cast<size_t>(found - order.begin()); i < order.size(); ++i) {
    co_await TutorialStepRunner::Run(order[i]);
    // The move comes before the save request, so a restart does not replay the completed step.
    // After the last step there is nothing to move to, and is_finished_ alone records the end.
    if (i + 1 < order.size()) current_step_ = order[i + 1];
    GameState::MarkNeedSave();
    co_await NextFrame();
  }
  is_finished_ = true;
  GameState::MarkNeedSave();
}

Routine TutorialManager::SetHudState(EnumTutorialHudState state) {
  if (state == hud_state_) co_return;
  co_await WaitWhile([] { return G::windows->HasAnyVisible(); });
  // The state is stored before the event fires, so a listener that reads hud_state() sees the new
  // value.
  hud_state_ = state;
  on_hud_state_change.Fire(state);
}

void TutorialManager::Finish() {
  is_finished_ = true;
  set_is_m3_settings_hidden(false);
  set_is_m3_rainbow_disabled(false);
  set_is_share_hidden(false);
  GameState::MarkNeedSave();
}

void TutorialManager::SkipTutorial() {
  // Finish does not touch the routine, which would go on playing steps without the Stop that
  // follows.
  Finish();
  Stop();
}

bool TutorialManager::is_m3_settings_hidden() const { return IsFlagSet(M3_SETTING_HIDDEN); }
void TutorialManager::set_is_m3_settings_hidden(bool hidden) { SetFlag(M3_SETTING_HIDDEN, hidden); }
bool TutorialManager::is_m3_rainbow_disabled() const { return IsFlagSet(M3_RAINBOW_DISABLED); }
void TutorialManager::set_is_m3_rainbow_disabled(bool disabled) { SetFlag(M3_RAINBOW_DISABLED, disabled); }
// Answers false while there is no blackboard; the other two getters need one to exist.
bool TutorialManager::is_share_hidden() { return G::pmemory && IsFlagSet(HIDE_SHARE_BUTTON); }
void TutorialManager::set_is_share_hidden(bool hidden) { SetFlag(HIDE_SHARE_BUTTON, hidden); }

}  // namespace mochi
