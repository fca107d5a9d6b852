// The life of a booster that the player aims during a level: it waits for a still board, holds it while it works, gives
// the screen back and destroys its own object.
#pragma once

#include "core/prelude.h"

namespace mochi {

class Slot;

class InGameBooster : public Component {
 public:
  static void Describe(Description<InGameBooster>& d);

  static void TurnController(bool enable);
  // Until the board has been ready for the player, without a break, for that long.
  static Routine WaitForIdleBoard(float seconds);

 protected:
  virtual Routine BoosterLogicRoutine() = 0;
  virtual void OnBoosterEnable() {}
  virtual void OnBoosterDisable() {}

  // Shows the page "Field" as soon as the screen takes the request.
  static Routine WaitBoosterPanelClose();
  // A tap that misses ends the booster, unless a lesson holds it.
  static bool DoesMissCancel();
  static void ReportUse();

 private:
  void OnEnable() override;
  void OnDisable() override;
  Routine BoosterRoutine();

  bool turn_off_controller_ = true;
};

// Catches the tap that aims a booster.
class SlotTouch : public Component {
 public:
  static bool Touched();

  // Until the next tap, whose cell it leaves in `slot`.
  Routine Wait();
  void Reload();

  Link<Slot> slot;

 private:
  void OnStep() override { touched_ = touched_ || Touched(); }

  bool touched_ = false;
};

// Acts on one tapped cell.
class SlotAppliedBooster : public InGameBooster {
 protected:
  virtual bool CanBeAppliedOn(const Ref<Slot>& target) const = 0;
  virtual Routine ApplyOn(Ref<Slot> target) = 0;

 private:
  void OnBoosterEnable() override;
  Routine BoosterLogicRoutine() override;

  Link<SlotTouch> slot_touch_;
};

}  // namespace mochi
