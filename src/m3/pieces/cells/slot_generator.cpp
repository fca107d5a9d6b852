/*
 * Fills an empty cell with sugar drops, growing chips, stones or simple chips. Each step checks
 * that the session is enabled, the cell is free and the delay has passed; then Spawn picks the
 * kind in a fixed order and the chip starts outside the cell. Init must hand over session, field
 * and level before anything can spawn. The sugar counters live in the session, so generators given
 * the same session share one budget.
 */
#include "m3/pieces/cells/slot_generator.h"

#include "core/waits.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {
namespace {

constexpr double kDelay = 0.15;
constexpr float kSpawnDistance = 0.8f;

}  // namespace

REGISTER_COMPONENT(SlotGenerator);

void SlotGenerator::OnCreate() { slot = GetComponent<Slot>(); }

void SlotGenerator::Init(const Ref<SessionAssistant>& session, const Ref<FieldAssistant>& field,
                         const Ref<LevelProfile>& level) {
  session_assistant_ = session;
  field_assistant_ = field;
  level_profile_ = level;
}

void SlotGenerator::OnStep() {
  if (!session_assistant_ || !session_assistant_->enabled() || !SlotGravity::CanSlotAcceptNewChip(slot)) return;
  if (Time::precise_time() - last_gen_timestamp_ < kDelay) return;
  // The time is taken before the spawn, so an attempt that yields no chip also costs the full 0.15
  // seconds.
  last_gen_timestamp_ = Time::precise_time();

  // With gravity towards the bottom, the chip appears 0.8 above the cell's centre.
  const Vec3 upstream = ToVector3(Opposite(slot->slotGravity->gravityDirection));
  if (const Ref<Chip> chip = Spawn(slot->position() + upstream * kSpawnDistance)) chip->is_moving = true;
}

Ref<Chip> SlotGenerator::Spawn(Vec3 position) {
  const LevelProfile& level = *level_profile_;
  // A due sugar drop goes before the random rolls, and the stone roll is reached only if no
  // growing chip was chosen.
  if (IsSugarDue()) return SpawnSugarChip(position);
  if (level.HasTarget(EnumMatchThreeGoal::Growing) && Random::Float() < level.growing_portion) {
    return SpawnGrowChip(position);
  }
  if (Random::Float() < level.spawn_stone_portion) return field_assistant_->GetNewStone(slot, position);
  return field_assistant_->InstantiateNewSimpleChipInto(slot, position);
}

// Beside another drop, the later ones wait until more and more of the level's limit is spent.
bool SlotGenerator::IsSugarDue() const {
  const LevelProfile& level = *level_profile_;
  const SessionAssistant& session = *session_assistant_;
  if (!level.HasTarget(EnumMatchThreeGoal::SugarDrop) || session.creatingSugarDropsCount <= 0) return false;
  const int on_field = session.GetSugarDropsCountOnField();
  if (on_field >= level.sugar_drops_on_field_max) return false;
  // With 4 drops wanted and 2 still to create, this is 2 * 0.6 / 4 + 0.4 = 0.7; with 1 left it is
  // 0.55.
  const float threshold = session.creatingSugarDropsCount * 0.6f / level.target_sugar_drops_count + 0.4f;
  return on_field < 1 || SessionLimitationExtensions::GetResource(*session.limitation) <= threshold;
}

Ref<Chip> SlotGenerator::SpawnSugarChip(Vec3 position) {
  // Both counters change at once, so the next IsSugarDue already sees this drop. Destroying it
  // lowers the field count through on_destroy.
  --session_assistant_->creatingSugarDropsCount;
  session_assistant_->IncreaseSugarDropsContOnField();
  const Ref<Chip> chip = field_assistant_->CreateSugarChip(slot, position);
  chip->on_destroy.Subscribe(session_assistant_, &SessionAssistant::DecreaseSugarDropsContOnField);
  return chip;
}

Ref<Chip> SlotGenerator::SpawnGrowChip(Vec3 position) {
  std::vector<int> stages;
  // The flag of each stage has that stage's number.
  for (const int stage : {1, 2}) {
    // Options of 3 allow both stages and 2 only the second; 0 leaves the list empty and gives
    // null, which OnStep accepts.
    if (level_profile_->growing_generation_options & stage) stages.push_back(stage);
  }
  return stages.empty() ? nullptr : field_assistant_->GetNewGrowing(slot, position, Utils::GetRandom(stages));
}

}  // namespace mochi
