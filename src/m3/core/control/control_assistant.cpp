/*
 * Each frame is read as a press, a hold or a release, in that order. A press remembers its cell
 * and chip, a hold lets PressedChipMover drag them, and a release becomes a swap or is passed to
 * HandleTap, which selects, deselects or swaps with the selected cell. The remembered cell and
 * chip live on after a selecting tap, and the next press is compared with them. The session
 * carries out the moves, through SwapByPlayer and TapOnChip.
 */
#include "m3/core/control/control_assistant.h"

#include "analytics/analytics.h"
#include "core/containers/collections.h"
#include "core/scene/components.h"
#include "engine/animation/clip_player.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/flat/ribbon_renderer.h"
#include "engine/render/screen.h"
#include "engine/services/device.h"
#include "engine/services/service.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/bombs/ultra_color_bomb.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip.h"
#include "ui/widgets/pointer_helpers.h"

namespace mochi {
namespace {

// As shares of the screen: a press that travels this far is no tap, and one must travel that far to be a swipe.
constexpr float kTapSlackOfBothSides = 0.002f;
// On a screen of 1080 by 1920 the slack is (1080 + 1920) * 0.002 = 6 pixels and a swipe needs more
// than 19.2. A drag of 10 pixels is therefore neither: it drops the selection and selects nothing.
constexpr float kSwipeOfHeight = 0.01f;

Ref<UltraColorBomb> RainbowOf(const Ref<Chip>& chip) { return chip ? chip->GetComponent<UltraColorBomb>() : nullptr; }

}  // namespace

REGISTER_COMPONENT(ControlAssistant);

void ControlAssistant::Describe(Description<ControlAssistant>& d) {
  d.Field("controlCamera", &ControlAssistant::controlCamera).Required();
  d.Field("selection_template", &ControlAssistant::selection_template_).Required();
}

void ControlAssistant::OnCreate() {
  main = this;
  touching = false;
  session_ = EnsureComponent<SessionAssistant>(object());
  // The screen stays awake for as long as this component lives; OnDestroy puts the old timeout
  // back.
  sleep_timeout_backup_ = std::exchange(Service<Device>().sleep_timeout, Device::kNeverSleep);
  ShowSelectionMark(nullptr);
}

void ControlAssistant::OnDestroy() { Service<Device>().sleep_timeout = sleep_timeout_backup_; }

// The engine reports the first finger as the pointer's left button.
bool ControlAssistant::HasTouchBegan() { return Input::WentDown(); }
bool ControlAssistant::HasTouchInProgress() { return Input::IsHeld(); }
// `touching` stands in for a release that no step saw, such as one made during a pause. It is also
// true during a hold, so OnStep must ask this last.
bool ControlAssistant::HasTouchEnded() { return touching || Input::WentUp(); }

void ControlAssistant::OnStep() {
  // While time stands still the input is ignored, and the state of the press stays as it was.
  if (Time::scale() == 0) return;
  if (HasTouchBegan()) return HandleTouchBegin();
  if (HasTouchInProgress()) return HandleTouchProgress();
  if (HasTouchEnded()) HandleTouchEnd();
}

std::optional<Vec2> ControlAssistant::GetPointFromTouch() const {
  const Vec2 pointer = Input::pointer_position();
  if (!InputUtils::IsInputInScreen(pointer)) return std::nullopt;
  return Vec2(controlCamera->ScreenPointToRay(pointer).origin);
}

Ref<Slot> ControlAssistant::GetSlotFromTouch() const {
  if (!SessionAssistantExtensions::IsSessionPlaying(session_) || Pointer::IsOverInterface()) return nullptr;
  const std::optional<Vec2> point = GetPointFromTouch();
  const auto hit = point ? Physics::OverlapPoint(*point) : nullptr;
  return hit ? hit->GetComponent<Slot>() : nullptr;
}

Vec2 ControlAssistant::MoveSincePress() const { return Input::pointer_position() - press_point_; }

void ControlAssistant::HandleTouchBegin() {
  // A press that was never seen to end, as the game was paused, may still hold its chips.
  pressed_chip_mover_.Reset();
  touching = true;
  wanna_be_selected_ = true;
  press_point_ = Input::pointer_position();
  // Must be asked before the fields below are overwritten, since it compares this press with the
  // one before.
  if (IsDoubleTap()) return DoubleTapOnChip();

  pressed_slot_ = GetSlotFromTouch();
  // A blocked cell is still remembered as pressed, but without its chip.
  pressed_chip_ = pressed_slot_ && !pressed_slot_->block() ? pressed_slot_->chip() : nullptr;
  // A press on a chip in motion counts as a press on nothing.
  if (pressed_chip_ && pressed_chip_->is_moving) {
    pressed_slot_ = nullptr;
    pressed_chip_ = nullptr;
  }
  ChangeSortingOrderOfUltraColor();
  // The selection stays if the pressed cell could be swapped with it, and the release then makes
  // that swap.
  if (pressed_slot_ != selected_slot_ && !CanBeSwapped(pressed_slot_, selected_slot_)) ClearSelection();
}

// No time limit applies between the two taps. The chip must be the same as well as the cell, so a
// cell that has been refilled since does not count.
bool ControlAssistant::IsDoubleTap() const {
  return pressed_slot_ && pressed_chip_ && !session_->swapping() && GetSlotFromTouch() == pressed_slot_ &&
         pressed_slot_->chip() == pressed_chip_;
}

void ControlAssistant::DoubleTapOnChip() {
  // If the session does not take the tap, the selection stays, and the release on that same cell
  // takes it off in HandleTap.
  if (session_->TapOnChip(pressed_chip_)) ClearSelection();
  ChangeSortingOrderOfUltraColor();
}

void ControlAssistant::HandleTouchProgress() {
  touching = true;
  const Vec2 move = MoveSincePress();
  // Both ends of the drag are converted and subtracted, which leaves the way on the board without
  // the camera's position.
  const auto on_board = [&](Vec2 point) { return controlCamera->ScreenToWorldPoint({point, 0}); };
  pressed_chip_mover_.Process(pressed_slot_, move, on_board(press_point_ + move) - on_board(press_point_),
                              GetSlotFromTouch());
  if (pressed_slot_ && pressed_slot_->chip() &&
      Length(move) > (Screen::width() + Screen::height()) * kTapSlackOfBothSides) {
    // From here on the press can no longer select, even if the finger comes back to where it
    // started.
    wanna_be_selected_ = false;
    ClearSelection();
  }
}

void ControlAssistant::HandleTouchEnd() {
  touching = false;
  ReturnSortingOrderOfUltraColorToBasic();
  // Reset clears the side, so it is read first. The factor survives Reset and is read after it.
  const EnumSide side = pressed_chip_mover_.GetSide();
  // The chips are let go before DoSwap, so the session gets them without the mover's hold.
  pressed_chip_mover_.Reset();
  if (pressed_slot_ && side != EnumSide::Null && Length(MoveSincePress()) > Screen::height() * kSwipeOfHeight) {
    if (const Ref<Chip> chip = pressed_slot_->chip()) DoSwap(chip, side, pressed_chip_mover_.GetFactor());
    // With no pressed cell, HandleTap below does no more than clear the selection.
    pressed_slot_ = nullptr;
  }
  HandleTap();
}

void ControlAssistant::HandleTap() {
  if (pressed_slot_ == selected_slot_) {
    // A tap on the selected cell takes the selection off. Forgetting the cell keeps the next press
    // from being a double tap.
    pressed_slot_ = nullptr;
  } else if (CanBeSwapped(selected_slot_, pressed_slot_)) {
    DoSwap(selected_slot_->chip(), selected_slot_->GetNearSide(pressed_slot_), 0);
  } else if (pressed_slot_) {
    if (wanna_be_selected_) SetSelection(pressed_slot_);
    return;
  }
  ClearSelection();
}

// Both cells need a free chip that the session lets move, and must be reachable neighbours. For a
// slanted pair it is enough that one of the two chips can swap diagonally.
bool ControlAssistant::CanBeSwapped(const Ref<Slot>& s1, const Ref<Slot>& s2) const {
  const auto is_free = [&](const Ref<Slot>& slot) {
    return slot && slot->chip() && !slot->chip()->is_moving && !slot->block() && session_->CanSwap(slot->chip());
  };
  if (s1 == s2 || !is_free(s1) || !is_free(s2) || !s1->IsReachableNeighbor(s2)) return false;
  return Contains(Utils::straightSides, s1->GetNearSide(s2)) || s1->chip()->can_swap_diagonal() ||
         s2->chip()->can_swap_diagonal();
}

// A tap passes 0, as nothing has been dragged yet; a swipe passes the share already covered.
// Without a reachable neighbour on that side nothing happens.
void ControlAssistant::DoSwap(const Ref<Chip>& chip, EnumSide side, float factor) {
  const Ref<Slot> neighbor = chip->slot ? chip->slot->GetReachableNearbySlot(side) : nullptr;
  if (!neighbor) return;
  session_->SwapByPlayer(chip, neighbor->chip(), false, false, factor);
  if (Contains(Utils::slantedSides, side)) Analytics::SendM3Event("diagonal_move");
}

void ControlAssistant::SetSelection(const Ref<Slot>& slot) {
  ClearSelection();
  // The old selection is gone by now, so a chip that cannot be swapped leaves nothing selected.
  if (!slot->chip() || !session_->CanSwap(slot->chip())) return;
  selected_slot_ = slot;
  ShowSelectionMark(slot);
  slot->chip()->OnSelect();
}

void ControlAssistant::ClearSelection() {
  ShowSelectionMark(nullptr);
  // The field is emptied before the chip is told, so whatever the chip does in reply finds no
  // selection.
  const Ref<Slot> slot = std::exchange(selected_slot_, nullptr);
  if (slot && slot->chip()) slot->chip()->OnClearSelect();
}

// Hidden, it waits under the controller. One that went with its board is made again.
void ControlAssistant::ShowSelectionMark(const Ref<Slot>& slot) {
  if (!selection_) selection_ = Instantiate(selection_template_, object());
  selection_->SetParent(slot ? slot->object() : object(), Keep::Local);
  selection_->set_local_position(kZero);
  selection_->child(0)->SetActive(slot.is_set());
  // Cleared after the move, or the trail would be drawn from the old cell to the new one.
  if (const auto trail = selection_->child(0)->GetComponent<TrailRenderer>()) trail->Clear();
  if (const auto player = selection_->GetComponent<ClipPlayer>()) {
    player->Stop();
    if (slot) player->Play();
  }
}

void ControlAssistant::ChangeSortingOrderOfUltraColor() const {
  if (const Ref<UltraColorBomb> rainbow = RainbowOf(pressed_chip_)) {
    rainbow->MoveIconToForeground();
    rainbow->MoveInsideToForeground();
  }
}

void ControlAssistant::ReturnSortingOrderOfUltraColorToBasic() const {
  if (const Ref<UltraColorBomb> rainbow = RainbowOf(pressed_chip_)) rainbow->ReturnSortingOrdersToBasic();
}

}  // namespace mochi
