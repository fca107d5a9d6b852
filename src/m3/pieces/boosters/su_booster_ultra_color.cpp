/*
 * Sends a copy of the rainbow from the charged booster's meter to a random cell and puts a real
 * bomb there. BoosterRoutine keeps the order: space out the launches, wait for a target, fly with
 * the cell locked, replace the chip, then clean up. The launch time is static, so one booster's
 * launch delays those that start soon after it. During the flight two side routines shrink the old
 * chip and split off the glow, both timed from the same flight duration.
 */
#include "m3/pieces/boosters/su_booster_ultra_color.h"

#include "core/destroy_on_last_particle.h"
#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "engine/scene/scene.h"
#include "m3/core/field/field.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/hud/charged_booster_view.h"
#include "m3/pieces/bombs/ultra_color_bomb.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_locks.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {
namespace {

constexpr double SPAWN_TIMEOUT = 0.5;
constexpr float FLIGHT_SPEED = 13;
constexpr float kTakeOffDelay = 1;

Routine MininmizeTargetChip(float flight_duration, Ref<Chip> chip) {
  // About 43 percent of the flight: one of 3 seconds shrinks the old chip after 1.3 seconds.
  co_await WaitSeconds(flight_duration * 1.3f / 3);
  if (chip) chip->Minimize();
}

// Halfway the sparks stop, and the glow is left behind to fade.
Routine ControlFx(Ref<SceneObject> fx, float duration) {
  fx->SetActive(true);
  co_await WaitSeconds(duration / 2);
  // The effect hangs under the flying chip and goes with it if that is destroyed during the wait.
  if (!fx) co_return;
  GetChild(fx, "bonus_partical_effect")->SetActive(false);
  const Ref<SceneObject> glow = GetChild(fx, "glow_fx");
  // Moved out from under the flying chip, which BoosterRoutine destroys on landing, so that the
  // glow can outlast it.
  glow->SetParent(Slot::folder);
  glow->AddComponent<DestroyOnLastParticle>();
}

}  // namespace

REGISTER_COMPONENT(SUBoosterUltraColor);

void SUBoosterUltraColor::Describe(Description<SUBoosterUltraColor>& d) {
  d.Field("anim_transition", &SUBoosterUltraColor::anim_transition_);
  d.Field("flying_template", &SUBoosterUltraColor::flying_template_).Required();
}

Routine SUBoosterUltraColor::BoosterRoutine() {
  // If the last launch was at 10.0 and it is now 10.2, this waits 0.3 seconds. After half a second
  // or more there is no wait.
  const double spacing = Clamp(last_spawn_time_ + SPAWN_TIMEOUT - Time::precise_time(), 0, SPAWN_TIMEOUT);
  if (spacing > 0) co_await WaitSeconds(static_cast<float>(spacing));

  // At the start of a level it is made before the session has its field.
  Ref<Slot> target;
  co_await WaitUntil([&] {
    const Ref<Field> field = SessionAssistant::main->field;
    // The target stays empty while no cell qualifies, so the routine waits for that as well and
    // tries again.
    if (field) target = FieldExtensions::GetRandomPossiblePowerUpTargetSlot(*field);
    return static_cast<bool>(target);
  });

  const Ref<SceneObject> flying_chip = CreateFlyingChip();
  ChargedBoosterView::isFullCharge = false;
  co_await ProcessFlying(target, flying_chip);
  SpawnRealBomb(target);

  flying_chip->Destroy();
  owner().Destroy();
  // Nothing here may use this object any more, as its owner has just been destroyed.
  SessionAssistant::main->IncMovementId();
}

Ref<SceneObject> SUBoosterUltraColor::CreateFlyingChip() const {
  last_spawn_time_ = Time::precise_time();
  const Ref<SceneObject> flying_chip =
      PieceUtils::MakeCopy(flying_template_, Scene::Find("ChargedBoosterView")->position());
  // Invisible through the take-off delay; the flight then grows it from zero to full size.
  flying_chip->set_local_scale(kZero);
  EnsureComponent<UltraColorBomb>(flying_chip)->SortSpriteRenderersTo("UI");
  return flying_chip;
}

Routine SUBoosterUltraColor::ProcessFlying(Ref<Slot> target_slot, Ref<SceneObject> flying_chip) {
  const Ref<Chip> expected = target_slot->chip();
  SlotChipLock lock = SlotChipLock::FullLock(target_slot);
  // Releases the cell even if the coroutine is cut short. On a normal run the lock is gone before
  // SpawnRealBomb replaces the chip.
  const ScopeExit unlock([&] { lock.Dispose(); });
  PieceUtils::Shot("CreateColorBomb");
  ChargedBoosterView::PlayAnimation("SpawnChargedBooster", false);
  co_await WaitSeconds(kTakeOffDelay);
  co_await FlyToTargetSlot(flying_chip, target_slot);

  if (const Ref<Chip> found = target_slot->chip(); found != expected) {
    Log::Errorf("Detect chip change in target slot {0} at time of ultra color flight:  found {1} when expected {2}",
                *target_slot, found ? found->ToString() : "", *expected);
  }
}

Routine SUBoosterUltraColor::FlyToTargetSlot(Ref<SceneObject> flying_chip, Ref<Slot> target_slot) {
  // In the board's plane: the meter may stand at any depth.
  const Vec2 from = flying_chip->position();
  const Vec2 to = target_slot->position();
  // Gives each flight the same speed: 26 units take 2 seconds. It must be set before the side
  // routines and Play, which all read it.
  anim_transition_.time = Distance(from, to) / FLIGHT_SPEED;
  StartRoutine(MininmizeTargetChip(anim_transition_.time, target_slot->chip()));
  StartRoutine(ControlFx(GetChild(flying_chip, "chip_trail_fx"), anim_transition_.time));
  co_await anim_transition_.Play(flying_chip, from, to, kZero, kOne);
}

void SUBoosterUltraColor::SpawnRealBomb(const Ref<Slot>& target_slot) const {
  // The chip is judged again on landing. If it is no longer simple, the cell keeps it, and
  // BoosterRoutine still removes the flying copy and the booster.
  if (!ChipExtensions::IsSimple(target_slot->chip())) {
    Log::Errorf("Rejecting ultra color bomb spawn into {0} because it contains not a simple chip", *target_slot);
    return;
  }
  const Ref<Chip> chip = FieldAssistant::main->ReplaceCurrentChipByNewBomb(target_slot, "UltraColorBomb");
  if (!chip) return;
  PieceUtils::FireEvent(EnumEventType::RAINBOW_CREATE);
  chip->GetComponent<UltraColorBomb>()->is_spawned_by_charged_booster = is_spawned_by_charged_booster_;
  chip->Play("Stay");
}

}  // namespace mochi
