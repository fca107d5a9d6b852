/*
 * Runs an aimed booster as one coroutine. Enabling the component starts it; it waits for an idle
 * board, pauses the session, hands over to the subclass's logic and brings the field page back. A
 * scope guard then resumes the session and destroys the object. SlotAppliedBooster supplies that
 * logic for boosters aimed at a cell: it takes taps from a SlotTouch child until one lands on a
 * cell it can act on, or a miss cancels it.
 */
#include "m3/pieces/boosters/in_game_booster.h"

#include "app/engine.h"
#include "app/g.h"
#include "core/waits.h"
#include "engine/input/input.h"
#include "m3/core/control/control_assistant.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/hud/cpanel.h"
#include "m3/flow/hud/ui_assistant.h"
#include "m3/flow/levels/match_three_hooks.h"
#include "m3/pieces/boosters/booster_button.h"
#include "m3/pieces/cells/slot.h"
#include "quests/tutorial/tutorial_manager.h"

namespace mochi {

void InGameBooster::Describe(Description<InGameBooster>& d) {
  d.Field("turnOffController", &InGameBooster::turn_off_controller_);
}

void InGameBooster::TurnController(bool enable) {
  if (ControlAssistant::main) ControlAssistant::main->set_enabled(enable);
}

Routine InGameBooster::WaitForIdleBoard(float seconds) {
  return Utils::WaitFor([] { return SessionAssistant::main->IsReadyForPlayerAction(); }, seconds);
}

void InGameBooster::OnEnable() {
  // OnDisable tests the same flag, so it must not change while the booster is enabled, or the
  // controller would stay off.
  if (turn_off_controller_) TurnController(false);
  OnBoosterEnable();
  StartRoutine(BoosterRoutine());
}

void InGameBooster::OnDisable() {
  if (turn_off_controller_) TurnController(true);
  OnBoosterDisable();
}

Routine InGameBooster::BoosterRoutine() {
  co_await WaitForIdleBoard(0.1f);
  // The guard below captures this local by reference, so it has to be declared first and so
  // outlive the guard.
  const Ref<SessionAssistant> session = SessionAssistant::main;
  session->OnPause(true);
  // Also when the level ends under it.
  const ScopeExit finish([&] {
    session->OnPause(false);
    if (!is_destroyed()) owner().Destroy();
  });
  co_await BoosterLogicRoutine();
  co_await WaitBoosterPanelClose();
}

Routine InGameBooster::WaitBoosterPanelClose() {
  co_await WaitWhile([] { return CPanel::uiAnimation > 0; });
  UIAssistant::main->ShowPage("Field");
}

bool InGameBooster::DoesMissCancel() {
  const Ref<TutorialManager>& tutorial = G::engine->tutorial_manager;
  return !tutorial || !tutorial->m3_disable_booster_off_on_tap;
}

void InGameBooster::ReportUse() { MatchThreeHooks::BoosterUsed(BoosterButton::boosterSelectedId); }

bool SlotTouch::Touched() {
  const auto touches = Input::touches();
  return Input::WentDown() || (!touches.empty() && touches.front().phase == TouchPhase::Ended);
}

void SlotTouch::Reload() {
  touched_ = false;
  slot = nullptr;
}

Routine SlotTouch::Wait() {
  // Drops a tap that OnStep latched earlier, so that only a tap from now on ends the wait.
  Reload();
  co_await WaitUntil([this] { return touched_; });
  slot = ControlAssistant::main->GetSlotFromTouch();
}

void SlotAppliedBooster::OnBoosterEnable() {
  slot_touch_ = SceneObject::Create("SlotTouch", object())->AddComponent<SlotTouch>();
}

Routine SlotAppliedBooster::BoosterLogicRoutine() {
  Ref<Slot> target;
  while (!target || !CanBeAppliedOn(target)) {
    co_await slot_touch_->Wait();
    target = slot_touch_->slot;
    // Leaving here skips CountEvent and ReportUse, so a cancelled booster is not reported as used.
    // A cell that CanBeAppliedOn refuses just leads to another tap.
    if (!target && DoesMissCancel()) co_return;
  }
  SessionAssistant::main->CountEvent();
  co_await ApplyOn(target);
  co_await WaitBoosterPanelClose();
  ReportUse();
}

}  // namespace mochi
