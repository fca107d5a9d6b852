// Where the tutorial reaches into a running level: it greys out boosters, keeps cells still, points at the board and
// waits for taps. The tutorial finds it as the child "match_three" of the board's screen.
#pragma once

#include "config/hints.h"
#include "core/disposable.h"
#include "core/prelude.h"

namespace engine {
class Button;
class Camera;
class RectTransform;
}  // namespace engine

namespace mochi {

class ChargedBoosterView;
class Slot;

class M3TutorialHelper : public Component {
 public:
  static void Describe(Description<M3TutorialHelper>& d);

  // Once the session has started: holds back the rainbow and the settings while the tutorial says so.
  void Init();
  void DisableRainbowView();
  void HideSettings();

  Ref<RectTransform> GetTargetForArrow(EnumTipM3Target arrow_target) const;

  // Each lock is one handle, given back by disposing it.
  [[nodiscard]] DisposableCollection DisableInputOnAllSlots() const;
  [[nodiscard]] DisposableCollection DisableBoosterApplyOnSlotsExcept(const Ref<Slot>& target_slot) const;
  [[nodiscard]] DisposableCollection DisableBoosterApplyOnSlotsExcept(const Ref<Slot>& slot_1,
                                                                      const Ref<Slot>& slot_2) const;

  Ref<Button> GetHammerButton() const { return btn_hammer_; }
  Ref<Button> GetSpinningTopButton() const { return btn_spinning_top_; }
  Ref<Button> GetPawButton() const { return btn_paw_; }
  void EnableHammerButton();
  void EnableSpinningTopButton();
  void EnablePawButton();
  // They stay on the screen.
  void DisableAllBoosterButtons();
  void EnableAllBoosterButtons();
  void DisableBoosterCancelButton();
  void EnableBoosterCancelButton();

  Ref<RectTransform> GetUIRoot() const { return ui_root_; }
  Vec3 GetCanvasPointForSlot(const Ref<Slot>& target_slot) const;

  // Other taps do not count.
  Routine WaitForTapOnSlot(Ref<Slot> target_slot);
  // Until the booster's panel has gone, that is the booster has done its work.
  Routine WaitForBoosterApplyEnd();

 private:
  Link<Button> btn_settings_;
  Link<ChargedBoosterView> charged_booster_view_;
  Link<RectTransform> target_view_;
  Link<RectTransform> limit_view_;
  Link<Button> btn_hammer_;
  Link<Button> btn_spinning_top_;
  Link<Button> btn_paw_;
  Link<Button> btn_booster_cancel_;
  Link<RectTransform> ui_root_;
  Link<Camera> field_camera_;
  Link<RectTransform> booster_panel_;
};

}  // namespace mochi
