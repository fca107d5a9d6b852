/*
 * Plays a spinning top over the chosen cell, then freezes the cells of its row and column and hits
 * them one by one, a frame apart. All locks are taken before the first hit, so the board can't
 * shift under the wave, and each is given back just before its own cell is hit. Rainbows are let
 * go unharmed.
 */
#include "m3/pieces/boosters/booster_finger.h"

#include "engine/animation/clip_player.h"
#include "m3/core/field/field.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/effects/animation_assistant.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {
namespace {

constexpr float kPushRadius = 3;
constexpr float kPushForce = 0.3f;

// A cell of the cross, held still until the wave reaches it.
struct TargetSlot {
  // A cell with only a block has no chip to hold, so it gets an empty physics lock and just its
  // gravity is stopped.
  static TargetSlot LockSlot(const Ref<Slot>& slot) {
    const Ref<Chip> chip = slot->chip();
    if (chip) chip->set_busy(true);
    return {slot, slot->slotGravity->DisableGravity(), chip ? chip->DisablePhysics() : Chip::PhysicsLock(), chip};
  }

  void Release() {
    // The chip may have gone or been replaced since it was locked, for instance by an earlier hit
    // on the same cell. Only the chip that was marked busy here may be freed, and only while it is
    // still in place.
    if (target_chip && slot->chip() == target_chip) target_chip->set_busy(false);
    gravity_lock.Release();
    physics_lock.Release();
  }

  Ref<Slot> slot;
  SlotGravity::GravityLock gravity_lock;
  Chip::PhysicsLock physics_lock;
  Ref<Chip> target_chip;
};

// Null stands for a place without a cell, so the arms may run past the edge.
bool IsTarget(const Ref<Slot>& slot) { return slot && (slot->chip() || slot->block()); }

std::vector<TargetSlot> FreezeTargets(const SlotList& slots) {
  std::vector<TargetSlot> targets;
  for (const Ref<Slot>& slot : slots) targets.push_back(TargetSlot::LockSlot(slot));
  return targets;
}

// The targets are taken by value, so the locks live in the routine itself while it waits between
// frames.
Routine CrushTargets(std::vector<TargetSlot> targets, std::string jam_type) {
  for (TargetSlot& target : targets) {
    // Comes before the rainbow test, or a skipped rainbow would stay busy and locked.
    target.Release();
    // This also skips the wait, so a rainbow costs the wave no frame.
    if (ChipExtensions::IsUltraColorBomb(target.slot->chip())) continue;
    SlotExtensions::Hit(target.slot, jam_type);
    AnimationAssistant::main->Explode(target.slot->position(), kPushRadius, kPushForce);
    co_await NextFrame();
  }
}

}  // namespace

REGISTER_COMPONENT(BoosterFinger);

void BoosterFinger::Describe(Description<BoosterFinger>& d) {
  d.Extends<InGameBooster>();
  d.Field("spinning_top", &BoosterFinger::spinning_top_).Required();
  d.Field("explosion", &BoosterFinger::explosion_).Required();
}

bool BoosterFinger::CanBeAppliedOn(const Ref<Slot>& target) const { return !target->do_not_apply_booster_here; }

Routine BoosterFinger::ApplyOn(Ref<Slot> target) {
  PieceUtils::Shot("BoosterYula");
  co_await WaitBoosterPanelClose();
  co_await BlowUpTargetSlots(LevelProfile::main, target);
}

Routine BoosterFinger::BlowUpTargetSlots(Ref<LevelProfile> level, Ref<Slot> center) {
  const Ref<SceneObject> top = PieceUtils::MakeCopy(spinning_top_, center->position());
  // Nothing is frozen during the clip. The targets are collected after it, from the board as it is
  // by then.
  co_await WaitWhile([&] { return top->GetComponent<ClipPlayer>()->is_playing(); });
  top->Destroy();
  PieceUtils::MakeCopy(explosion_, center->position());
  PieceUtils::Shot("CrossBombCrush");
  // The jam type is read before the first hit, while the centre still has what it held.
  co_await CrushTargets(FreezeTargets(CollectTargetSlots(*level, center)), SlotExtensions::GetJamType(center));
}

SlotList BoosterFinger::CollectTargetSlots(const LevelProfile& level, const Ref<Slot>& center) {
  const Field& field = *SessionAssistant::main->field;
  // The centre goes in untested, so it is hit even when empty.
  SlotList targets{center};
  // The longer side less one is enough from any centre: on a board 9 wide, a centre at x = 0 needs
  // a reach of 8 to get to x = 8.
  for (int reach = 0; reach < std::max(level.width, level.height); ++reach) {
    for (const int2 arm : {int2{-reach, 0}, int2{reach, 0}, int2{0, reach}, int2{0, -reach}}) {
      if (const Ref<Slot> slot = field.GetSlot(center->coord + arm); IsTarget(slot)) targets.push_back(slot);
    }
  }
  return targets;
}

}  // namespace mochi
