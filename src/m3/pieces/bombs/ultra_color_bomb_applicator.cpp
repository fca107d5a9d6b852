/*
 * Carries out the rainbow's effect on the board, either against one victim's colour or kind, or
 * together with a second rainbow. The single case locks its targets, sends a ray to each in turn
 * and hits them as the rays land. The double case only starts two clips, whose events then launch
 * the merging animation and an explosion that spreads over the board in waves. Locks are held
 * across waits and given back by scope guards, so each early exit releases them too.
 */
#include "m3/pieces/bombs/ultra_color_bomb_applicator.h"

#include "core/scene/components.h"
#include "core/semaphore.h"
#include "core/waits.h"
#include "engine/animation/particle_renderer.h"
#include "engine/render/material.h"
#include "m3/core/field/field.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/content/content_assistant.h"
#include "m3/flow/effects/bomb_matching.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/bombs/ultra_color_bomb.h"
#include "m3/pieces/bombs/ultra_color_bomb_destroyable_waves.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/piece_utils.h"
#include "ui/object_templates.h"

namespace mochi {
namespace {

constexpr char EXPLODE_CLIP[] = "Explode";
constexpr char FIRST_ULTRA_COLOR_EXPLODE_CLIP[] = "TwoBombsWithFx";
constexpr char SECOND_ULTRA_COLOR_EXPLODE_CLIP[] = "TwoBombsWithoutFx";
constexpr float ULTRACOLOR_RAY_FLY_DURATION = 0.35f;
constexpr float ULTRACOLOR_RAY_SPAWN_TIMEOUT = 0.15f;
constexpr float ULTRACOLOR_RAYS_SPAWN_MAX_DURATION = 1.2f;
constexpr float kWindUp = 0.3f;
constexpr float kWavePause = 0.1f;

void StartPlayingUltraColorAnimation(const Ref<Chip>& chip) {
  Instantiate(ContentAssistant::main->GetEmbeddedTemplate("Effects/UltraColorBombFX"), chip->slot->object());
  chip->Play(EXPLODE_CLIP);
}

Ref<SceneObject> MakeRay(Vec3 position, int color) {
  const Ref<SceneObject> ray =
      PieceUtils::MakeCopy(Assets::Require<Template>("Prefabs/SpecialChips/UltraColorBombRayFx"), position);
  // An id outside the range takes the name at its nearest end, so the index stays within the
  // bounds given here.
  const std::string& color_name = Chip::chipTypes[Clamp(color, 0, Chip::fourthGrowChipIndex)];
  EnsureComponent<ParticleRenderer>(ray)->trail_material =
      ObjectTemplates::Load<Material>("Prefabs/SpecialChips/rainbow_ray/rainbow_trail_add_mat_" + color_name);
  return ray;
}

// Both clips start together, so waiting for one and then the other ends with the longer of the
// two.
Routine WaitForTwoBombClips(Ref<Chip> first, Ref<Chip> second) {
  co_await first->WaitWhilePlaying(FIRST_ULTRA_COLOR_EXPLODE_CLIP);
  co_await second->WaitWhilePlaying(SECOND_ULTRA_COLOR_EXPLODE_CLIP);
}

void HitByWave(const Ref<Slot>& slot, const std::string& jam_type) {
  // A block that neighbours can't crush does not end the call here; the cell's chip is considered
  // next.
  if (slot->block() && slot->block()->CanBeCrushedByNearSlot()) return slot->block()->BlockCrush(false);
  const Ref<Chip> chip = slot->chip();
  // Rainbows are left out, which spares the two that are causing the waves.
  if (chip && chip->destroyable && !ChipExtensions::IsUltraColorBomb(chip)) SlotExtensions::Hit(slot, jam_type);
}

}  // namespace

Routine UltraColorBombApplicator::ApplyUltraColorBombTo(Ref<Chip> ultracolor_chip, Ref<Chip> victim,
                                                        Ref<SessionAssistant> session_assistant) {
  // Stored for the helpers below, which read the session from this member rather than from a
  // parameter.
  session_assistant_ = session_assistant;
  PieceUtils::Shot("ColorBombCrush");
  SlotExtensions::HitJelly(ultracolor_chip->slot);
  if (ChipExtensions::IsUltraColorBomb(victim)) {
    co_await ApplyTwoUltraColorBombs(ultracolor_chip, victim);
  } else {
    co_await ApplyUltraColorBombToChip(ultracolor_chip, victim);
  }
}

Routine UltraColorBombApplicator::ApplyUltraColorBombToChip(Ref<Chip> ultracolor_chip, Ref<Chip> victim) {
  const Ref<Slot> slot = ultracolor_chip->slot;
  {
    SlotChipLock lock = SlotChipLock::FullLock(slot);
    // A guard rather than a plain call at the end, since the routine may be dropped at any of its
    // waits.
    const ScopeExit unlock([&] { lock.Dispose(); });
    StartPlayingUltraColorAnimation(ultracolor_chip);
    const std::string jam_type = SlotExtensions::GetJamType(slot);
    // Once the goals are reached no targets are locked or hit, and the rainbow merely plays its
    // clip.
    if (NeedChipDestroy()) {
      // Locked before the wind-up, so that the set of targets is settled before the first ray
      // leaves.
      SlotChipLockCollection targets = GetUltraColorTargets(slot, victim);
      // Covers rays that were never cast, for instance when the rainbow vanishes partway through.
      const ScopeExit unlock_targets([&] { targets.Dispose(); });
      co_await WaitSeconds(kWindUp);
      // Counted before the first ray, so all the hits fall into the new event.
      session_assistant_->CountEvent();
      co_await HitTargetSlots(ultracolor_chip, targets, jam_type, victim->id);
    }
    co_await ultracolor_chip->WaitWhilePlaying(EXPLODE_CLIP);
  }
  // Comes after the block above has closed, when the rainbow's own cell is no longer locked.
  HitNearbyBlocks(slot, ultracolor_chip->id);
  ultracolor_chip->HideChip();
}

bool UltraColorBombApplicator::NeedChipDestroy() const { return !session_assistant_->goals->IsReached(); }

SlotChipLockCollection UltraColorBombApplicator::GetUltraColorTargets(const Ref<Slot>& base_slot,
                                                                      const Ref<Chip>& secondary) const {
  // A plain victim selects the chips of its colour, a bomb selects the bombs, and anything else
  // selects nothing.
  const auto is_target = [&](const Ref<Chip>& chip) {
    if (ChipExtensions::IsSimple(secondary)) return ChipExtensions::HasColor(chip, secondary->id);
    return ChipExtensions::IsBomb(secondary) && ChipExtensions::IsBomb(chip);
  };
  SlotChipLockCollection targets;
  for (const Ref<Slot>& slot : session_assistant_->field->GetAliveSlots()) {
    // The rainbow's own cell is skipped, as it already has its full lock.
    if (slot != base_slot && is_target(slot->chip())) targets.slots.push_back(SlotChipLock::Lock(slot));
  }
  return targets;
}

Routine UltraColorBombApplicator::HitTargetSlots(Ref<Chip> rainbow_chip, SlotChipLockCollection targets,
                                                 std::string jam_type, int color) {
  // The empty case must leave here, before the division by the number of targets.
  if (targets.slots.empty() || !rainbow_chip) co_return;
  // Up to 8 targets the pause is the full 0.15 s. Beyond that it shrinks to keep the casting near
  // 1.2 s in total: 12 targets give 0.1 s and 24 give 0.05 s.
  const float pause = std::min(ULTRACOLOR_RAYS_SPAWN_MAX_DURATION / targets.slots.size(), ULTRACOLOR_RAY_SPAWN_TIMEOUT);
  const Vec3 start = rainbow_chip->owner().position();
  const Ref<RoutineMultiRunner> runner = RoutineMultiRunner::Instantiate(rainbow_chip);
  for (const SlotChipLock& target : targets.slots) {
    // Rays overlap, because a flight of 0.35 s outlasts the pause before the next one.
    runner->Run(CastDestroyRay(MakeRay(start, color), target, jam_type, color));
    co_await WaitSeconds(pause);
    if (!rainbow_chip) co_return;
  }
  // The last rays are still in the air when the loop ends, and the caller must not release the
  // targets before they land.
  co_await runner->WaitAndRelease();
}

Routine UltraColorBombApplicator::CastDestroyRay(Ref<SceneObject> ray, SlotChipLock slot_lock, std::string jam_type,
                                                 int color) {
  const Ref<Slot> target = slot_lock.slot();
  const Vec3 start = ray->position();
  // The flight also ends early if the ray is gone or the target loses its colour. The target's
  // position is read in each frame, so the ray follows a moving slot.
  for (float time = 0; ray && ChipExtensions::HasColor(target->chip(), color) && time < ULTRACOLOR_RAY_FLY_DURATION;) {
    time += Time::delta();
    ray->set_position(Lerp(start, target->position(), time / ULTRACOLOR_RAY_FLY_DURATION));
    co_await NextFrame();
  }
  // First, or giving it back would clear the busy mark of the chip that the hit has begun to destroy.
  slot_lock.Dispose();
  HitTargetSlot(target, jam_type, color);
}

void UltraColorBombApplicator::HitTargetSlot(const Ref<Slot>& target_slot, const std::string& jam_type,
                                             int target_chip_color) const {
  // Checked again because the flight may have ended precisely since the chip was gone or changed;
  // then neither the cell nor its neighbours are hit.
  if (!ChipExtensions::HasColor(target_slot->chip(), target_chip_color)) return;
  SlotExtensions::Hit(target_slot, jam_type);
  HitNearbyBlocks(target_slot, target_chip_color);
}

// Walls do not stop these hits.
void UltraColorBombApplicator::HitNearbyBlocks(const Ref<Slot>& slot, int color) const {
  for (const EnumSide side : Utils::straightSides) {
    // Neighbours are looked up by coordinate on the field, not through GetReachableNearbySlot,
    // which would respect what lies between.
    SlotExtensions::ApplyNeighborSlotHit(session_assistant_->field->GetSlot(slot->coord + side), color, false);
  }
}

Routine UltraColorBombApplicator::ApplyTwoUltraColorBombs(Ref<Chip> first, Ref<Chip> second) {
  // Both cells stay locked until the two clips have ended, while the explosion runs as a separate
  // routine with locks of its own.
  SlotChipLockCollection locks{{SlotChipLock::FullLock(first->slot), SlotChipLock::FullLock(second->slot)}};
  const ScopeExit unlock([&] { locks.Dispose(); });
  SlotExtensions::HitJelly(second->slot);
  // Jam passes from the first rainbow's cell to the second's.
  SlotExtensions::Jam(second->slot, SlotExtensions::GetJamType(first->slot));
  // Must come before the clips are played, or an early clip event would find no chips and no
  // subscribers.
  FillingUltraColorAnimationEvents(first, second);
  first->Play(FIRST_ULTRA_COLOR_EXPLODE_CLIP);
  second->Play(SECOND_ULTRA_COLOR_EXPLODE_CLIP);
  co_await WaitForTwoBombClips(first, second);
}

void UltraColorBombApplicator::FillingUltraColorAnimationEvents(const Ref<Chip>& first, const Ref<Chip>& second) {
  // Only the first chip gets the component, so its clip sets the timing for both.
  const auto events = EnsureComponent<UltraColorAnimationEvent>(first->object());
  events->first_chip = first;
  events->second_chip = second;
  events->matching.Subscribe(this, &UltraColorBombApplicator::StartUltraColorMatching);
  events->explosion.Subscribe(this, &UltraColorBombApplicator::StartUltraColorExplosion);
}

void UltraColorBombApplicator::StartUltraColorMatching(Ref<Chip> first, Ref<Chip> second) {
  // Started on the session, so the routine does not depend on either chip to keep it running.
  session_assistant_->StartRoutine(TwoBombMatchingAnimation(first, second));
}

void UltraColorBombApplicator::StartUltraColorExplosion(Ref<Chip> first, Ref<Chip> second) {
  session_assistant_->StartRoutine(ExplosionForTwoUltraColorBombs(first, second));
}

Routine UltraColorBombApplicator::TwoBombMatchingAnimation(Ref<Chip> first, Ref<Chip> second) {
  const Ref<UltraColorBomb> bomb = first->GetComponent<UltraColorBomb>();
  bomb->MoveIconToForeground();
  bomb->MoveInsideToForeground();
  const Ref<RoutineMultiRunner> runner = RoutineMultiRunner::Instantiate(session_assistant_);
  runner->Run(BombMatchingAnimation::PlayUltraColorBombToUltraColorBombMatching(first, second));
  // The same animation with the roles exchanged, so that each rainbow moves to meet the other.
  runner->Run(BombMatchingAnimation::PlayUltraColorBombToUltraColorBombMatching(second, first));
  co_await runner->WaitAndRelease();
  // Only the first bomb was raised, so only that one is restored.
  bomb->ReturnSortingOrdersToBasic();
}

Routine UltraColorBombApplicator::ExplosionForTwoUltraColorBombs(Ref<Chip> first, Ref<Chip> second) {
  {
    // With the generators paused and the live slots locked, the board holds still while the waves
    // cross it.
    SemaphoreCapture generators = session_assistant_->field->PauseGenerators();
    SlotChipLockCollection locks = SlotChipLock::Lock(session_assistant_->field->GetAliveSlots());
    const ScopeExit unlock([&] {
      locks.Dispose();
      generators.Dispose();
    });
    session_assistant_->CountEvent();
    co_await HitChipsOnField(first->slot);
    // The waves may finish before the clips do, and hiding the chips any sooner would cut those
    // short.
    co_await WaitForTwoBombClips(first, second);
  }
  first->HideChip();
  second->HideChip();
}

Routine UltraColorBombApplicator::HitChipsOnField(Ref<Slot> ultra_color) {
  // The waves start from the first rainbow's cell and are bounded by the level's size, which is
  // read once here.
  UltraColorBombDestroyableWaves waves({LevelProfile::main->width, LevelProfile::main->height}, ultra_color->coord);
  // The session outlives the board, so the level may be gone between two waves.
  while (ultra_color && waves.HasNextWave()) {
    for (const int2 coord : waves.GoToNextWave()) {
      const Ref<Slot> slot = session_assistant_->field->GetSlot(coord);
      // A wave may name coordinates without a slot, and these are skipped. The jam type is read
      // anew for each cell from the rainbow's slot.
      if (slot) HitByWave(slot, SlotExtensions::GetJamType(ultra_color));
    }
    // Waves follow each other at about 0.1 s, so five of them take roughly half a second,
    // including the pause after the last.
    co_await WaitSeconds(kWavePause);
  }
}

}  // namespace mochi
