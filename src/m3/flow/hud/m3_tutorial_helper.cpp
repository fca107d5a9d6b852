/*
 * Lets the tutorial hide or switch off parts of the level's interface, lock slots, and wait for
 * the player. Init applies what the tutorial manager asks for. The locking methods walk the
 * field's alive slots and return handles that the caller keeps and disposes, while a button or an
 * object that is switched stays so until another call changes it. Slots and touches are reached
 * through SessionAssistant::main and ControlAssistant::main, so a session has to be there.
 */
#include "m3/flow/hud/m3_tutorial_helper.h"

#include "app/engine.h"
#include "app/g.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "m3/core/control/control_assistant.h"
#include "m3/core/field/field.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/hud/charged_booster_view.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_locks.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/canvas_utils.h"
#include "ui/widgets/pointer_helpers.h"

namespace mochi {
namespace {

const SlotList& AliveSlots() { return SessionAssistant::main->field->GetAliveSlots(); }

DisposableCollection LockBoostersBut(std::initializer_list<const Slot*> exempt) {
  DisposableCollection locks;
  for (const Ref<Slot>& slot : AliveSlots()) {
    // Slots are compared by address, and an exempt one that is not alive changes nothing: 60 alive
    // slots and two exempt, one of them not alive, give 59 locks.
    if (std::ranges::find(exempt, slot.get()) != exempt.end()) continue;
    locks.collection.emplace_back(SlotBoosterLock(slot));
  }
  return locks;
}

}  // namespace

REGISTER_COMPONENT(M3TutorialHelper);

void M3TutorialHelper::Describe(Description<M3TutorialHelper>& d) {
  d.Field("btn_settings", &M3TutorialHelper::btn_settings_).Required();
  d.Field("charged_booster_view", &M3TutorialHelper::charged_booster_view_).Required();
  d.Field("target_view", &M3TutorialHelper::target_view_).Required();
  d.Field("limit_view", &M3TutorialHelper::limit_view_).Required();
  d.Field("btn_hammer", &M3TutorialHelper::btn_hammer_).Required();
  d.Field("btn_spinning_top", &M3TutorialHelper::btn_spinning_top_).Required();
  d.Field("btn_paw", &M3TutorialHelper::btn_paw_).Required();
  d.Field("btn_booster_cancel", &M3TutorialHelper::btn_booster_cancel_).Required();
  d.Field("ui_root", &M3TutorialHelper::ui_root_).Required();
  d.Field("field_camera", &M3TutorialHelper::field_camera_).Required();
  d.Field("booster_panel", &M3TutorialHelper::booster_panel_).Required();
}

void M3TutorialHelper::Init() {
  const Ref<TutorialManager>& tutorial = G::engine->tutorial_manager;
  if (!tutorial) return;
  // Both questions are asked only here, so a later change in the manager has no effect on this
  // level unless Init runs again.
  if (tutorial->is_m3_rainbow_disabled()) DisableRainbowView();
  if (tutorial->is_m3_settings_hidden()) HideSettings();
}

// Each call adds one more locked icon to the meter, so call it once for a meter.
void M3TutorialHelper::DisableRainbowView() { charged_booster_view_->Lock(); }

void M3TutorialHelper::HideSettings() { btn_settings_->object()->SetActive(false); }

Ref<RectTransform> M3TutorialHelper::GetTargetForArrow(EnumTipM3Target arrow_target) const {
  switch (arrow_target) {
    case EnumTipM3Target::LIMIT: return limit_view_;
    case EnumTipM3Target::TARGET: return target_view_;
    // Other tips have no view here, and the caller has to expect null.
    default: return nullptr;
  }
}

// Covers the slots that are alive at the time of the call; one that comes alive later is not
// locked.
DisposableCollection M3TutorialHelper::DisableInputOnAllSlots() const {
  DisposableCollection locks;
  for (const Ref<Slot>& slot : AliveSlots()) locks.collection.emplace_back(SlotChipLock::LockSwap(slot));
  return locks;
}

DisposableCollection M3TutorialHelper::DisableBoosterApplyOnSlotsExcept(const Ref<Slot>& target_slot) const {
  return LockBoostersBut({target_slot.get()});
}

DisposableCollection M3TutorialHelper::DisableBoosterApplyOnSlotsExcept(const Ref<Slot>& slot_1,
                                                                        const Ref<Slot>& slot_2) const {
  return LockBoostersBut({slot_1.get(), slot_2.get()});
}

void M3TutorialHelper::EnableHammerButton() { btn_hammer_->set_enabled(true); }
void M3TutorialHelper::EnableSpinningTopButton() { btn_spinning_top_->set_enabled(true); }
void M3TutorialHelper::EnablePawButton() { btn_paw_->set_enabled(true); }

// Names the same three buttons as EnableAllBoosterButtons. A new booster's button has to go into
// both lists, or it would keep its state here.
void M3TutorialHelper::DisableAllBoosterButtons() {
  for (const Ref<Button>& button : {btn_hammer_.get(), btn_spinning_top_.get(), btn_paw_.get()})
    button->set_enabled(false);
}

// Does not restore earlier states: a button that was already off before DisableAllBoosterButtons
// comes on as well.
void M3TutorialHelper::EnableAllBoosterButtons() {
  for (const Ref<Button>& button : {btn_hammer_.get(), btn_spinning_top_.get(), btn_paw_.get()})
    button->set_enabled(true);
}

void M3TutorialHelper::DisableBoosterCancelButton() { btn_booster_cancel_->object()->SetActive(false); }
void M3TutorialHelper::EnableBoosterCancelButton() { btn_booster_cancel_->object()->SetActive(true); }

// The slot stands in the field camera's world and the result lies on the canvas of ui_root_. It
// holds for the moment only, so ask again after the camera or the window has changed.
Vec3 M3TutorialHelper::GetCanvasPointForSlot(const Ref<Slot>& target_slot) const {
  return WorldToCanvasPoint(*field_camera_, target_slot->object()->position(), *ui_root_);
}

Routine M3TutorialHelper::WaitForTapOnSlot(Ref<Slot> target_slot) {
  // The slot is captured by value, so the wait does not depend on a variable of the caller.
  co_await WaitUntil(
      [target_slot] { return InputUtils::IsTapped() && ControlAssistant::main->GetSlotFromTouch() == target_slot; });
}

Routine M3TutorialHelper::WaitForBoosterApplyEnd() {
  // Ends at once if the panel is not open yet, so await this only after the booster's panel has
  // appeared. A hidden parent does not end the wait, as only the panel's own switch is read.
  co_await WaitWhile([this] { return booster_panel_->object()->active_self(); });
}

}  // namespace mochi
