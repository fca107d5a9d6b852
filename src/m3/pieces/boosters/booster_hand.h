// The paw: it exchanges any two chips, near or far, whether or not they then match.
#pragma once

#include "core/scene/animation_transition.h"
#include "m3/pieces/boosters/in_game_booster.h"

namespace engine {
class AnimationClip;
class ClipPlayer;
}  // namespace engine

namespace mochi {

class Chip;

// On the paw's object, which is inactive until the first chip is chosen. It plays the exchange, and then goes.
class BoosterHandController : public Component {
 public:
  static constexpr char BOOSTER_START_CLIP[] = "hand_booster_start_ac";
  static constexpr char BOOSTER_END_CLIP[] = "hand_booster_end_ac";

  static void Describe(Description<BoosterHandController>& d);

  bool IsDoubleTap(const Ref<Slot>& slot) const { return start_.slot && start_.slot == slot; }
  void SetupStartChip(const Ref<Slot>& start_slot);
  void SetupEndChip(const Ref<Slot>& end_slot) { end_ = SetupSlotFX(end_slot); }
  Routine StartSwap();

 private:
  // A chosen cell, and the marks on it.
  struct Choice {
    Link<Slot> slot;
    Link<SceneObject> chip_fx;
    Link<SceneObject> slot_fx;
  };

  void OnDestroy() override;
  Choice SetupSlotFX(const Ref<Slot>& slot) const;
  Routine WaitToComplete(Routine first, Routine second);
  Routine HandMovement();
  Routine ChipsMovement();
  Routine MoveStartChip();
  Routine MoveEndChip();

  Link<ClipPlayer> animation_;
  AnimationTransition movement_transition_;  // Of the paw, and the chip that it carries.
  AnimationTransition end_chip_transition_;
  Ref<Template> chip_trail_;
  Ref<Template> chip_mark_;
  Ref<Template> slot_mark_;
  Ref<AnimationClip> end_chip_anim_;
  Choice start_;
  Choice end_;
};

class BoosterHand : public InGameBooster {
 public:
  static void Describe(Description<BoosterHand>& d);
  static bool CanBeAppliedOn(const Ref<Slot>& target);

 private:
  void OnBoosterEnable() override;
  void OnBoosterDisable() override;
  Routine BoosterLogicRoutine() override;
  // Leaves the cell under the next release, if any, in `slot_`.
  Routine HandleChipTap();

  Ref<Template> paw_;
  Link<BoosterHandController> hand_controller_;
  Link<Slot> slot_;
};

}  // namespace mochi
