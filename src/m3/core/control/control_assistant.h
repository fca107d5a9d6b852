// Reads the player's swipes, taps and double taps on the board, and asks the session for the moves they mean.
#pragma once

#include <optional>

#include "m3/core/control/pressed_chip_mover.h"

namespace engine {
class Camera;
}

namespace mochi {

class SessionAssistant;

class ControlAssistant : public Component {
 public:
  [[clang::no_destroy]] static inline Link<ControlAssistant> main;
  static inline bool touching = false;

  static void Describe(Description<ControlAssistant>& d);

  static bool HasTouchBegan();
  static bool HasTouchInProgress();
  static bool HasTouchEnded();

  // Unset over the interface, off the board, and while the level takes no moves.
  Ref<Slot> GetSlotFromTouch() const;
  // In the board's plane. Nothing while the pointer is off the screen.
  std::optional<Vec2> GetPointFromTouch() const;

  bool CanBeSwapped(const Ref<Slot>& s1, const Ref<Slot>& s2) const;
  // `factor` is how much of the way the chips have already been dragged.
  void DoSwap(const Ref<Chip>& chip, EnumSide side, float factor);

  Ref<Slot> selected_slot() const { return selected_slot_; }
  void SetSelection(const Ref<Slot>& slot);
  void ClearSelection();

  Link<Camera> controlCamera;

 private:
  void OnCreate() override;
  void OnStep() override;
  void OnDestroy() override;

  void HandleTouchBegin();
  void HandleTouchProgress();
  void HandleTouchEnd();
  void HandleTap();
  bool IsDoubleTap() const;
  void DoubleTapOnChip();
  void ChangeSortingOrderOfUltraColor() const;
  void ReturnSortingOrderOfUltraColorToBasic() const;
  void ShowSelectionMark(const Ref<Slot>& slot);
  Vec2 MoveSincePress() const;

  Ref<Template> selection_template_;
  Link<SceneObject> selection_;
  Link<SessionAssistant> session_;
  PressedChipMover pressed_chip_mover_;
  Link<Slot> pressed_slot_;  // It outlasts a tap that selects, which makes the next press there a double tap.
  Link<Slot> selected_slot_;
  Link<Chip> pressed_chip_;
  Vec2 press_point_{0, 0};
  bool wanna_be_selected_ = false;
  int32_t sleep_timeout_backup_ = 0;
};

}  // namespace mochi
