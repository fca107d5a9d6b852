/*
 * Start boosters are components that run one coroutine from OnStart and destroy their owner at its
 * end. They share the current session: bombs replace chips on random cells, the charger fills the
 * charged booster, and ladybirds are let go as the level's limit runs down. Release makes a
 * ladybird chip outside the board and destroys it at once, and that destruction is what drives its
 * flight and hit in LadybirdChip::Destroying.
 */
#include "m3/pieces/boosters/start_boosters.h"

#include "core/waits.h"
#include "m3/core/field/field.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/goals/session_limitation.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/project_parameters.h"
#include "m3/pieces/boosters/booster_hammer.h"
#include "m3/pieces/boosters/charged_booster.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {
namespace {

constexpr float kBombInterval = 0.5f;
constexpr float kIdleSeconds = 0.3f;

SessionAssistant& session() { return *SessionAssistant::main; }

}  // namespace

REGISTER_COMPONENT(SUBoosterBombs);
REGISTER_COMPONENT(SUBoosterCharger);
REGISTER_COMPONENT(SUBoosterLadybird);
REGISTER_COMPONENT(LadybirdChip);

Routine SUBoosterBombs::BoosterRoutine() {
  // The array holds character pointers; the loop variable is a string kept in the coroutine's
  // frame, so it stays valid across the waits.
  for (const std::string bomb_type : bomb_types) {
    co_await WaitSeconds(kBombInterval);
    while (!SpawnPowerUp(bomb_type)) co_await NextFrame();
    session().CountEvent();
  }
  owner().Destroy();
}

bool SUBoosterBombs::SpawnPowerUp(const std::string& bomb_type) {
  const Ref<Slot> target = FieldExtensions::GetRandomPossiblePowerUpTargetSlot(*session().field);
  if (!target) return false;
  FieldAssistant::main->ReplaceCurrentChipByNewBomb(target, bomb_type);
  return true;
}

Routine SUBoosterCharger::BoosterRoutine() {
  co_await InGameBooster::WaitForIdleBoard(kIdleSeconds);
  session().charged_booster->FullCharge();
  owner().Destroy();
}

Routine SUBoosterLadybird::BoosterRoutine() {
  for (int count = kTotal; count > 0; --count) {
    // With kTotal at 10 and count at 9, this holds once the resource is below 0.9; at count 1 it
    // must be below 0.1. The first ladybird, at count 10, skips the test.
    const auto is_due = [&] {
      return SessionLimitationExtensions::GetResource(*session().limitation) * kTotal < count;
    };
    if (count < kTotal) co_await WaitUntil(is_due);
    co_await InGameBooster::WaitForIdleBoard(kIdleSeconds);
    Release();
  }
  owner().Destroy();
}

void SUBoosterLadybird::Release() {
  const LevelProfile& level = *LevelProfile::main;
  // In cells from the board's centre. A board 8 wide and 8 high gives x from -4 to 4 and y of 6,
  // two cells above the top edge, before slot_offset scales it.
  const Vec3 above_the_board(Random::Float(-0.5f, 0.5f) * level.width, level.height * 0.5f + 2, 0);
  const Ref<SceneObject> ladybird = PieceUtils::MakeItem("Ladybird" + Utils::GetRandom(Chip::chipTypes),
                                                         above_the_board * ProjectParameters::main->slot_offset);
  session().CountEvent();
  if (ladybird) ladybird->GetComponent<Chip>()->DestroyChip();
}

void LadybirdChip::Describe(Description<LadybirdChip>& d) { d.Field("flight", &LadybirdChip::flight_); }

Routine LadybirdChip::Destroying(DestroyChipParameters parameters) {
  SlotList targets;
  std::ranges::copy_if(session().field->GetAliveSlots(), std::back_inserter(targets), BoosterHammer::IsWorthHitting);
  const Ref<Slot> target = Utils::GetRandom(targets);
  // With nothing worth hitting, the ladybird ends without a flight.
  if (!target) co_return;

  chip()->set_busy(true);
  co_await flight_.Play(object(), owner().position(), target->position());
  // The cell may have changed during the flight, so it is tested again. The empty jam type makes
  // Hit leave the cell's jam as it is.
  if (BoosterHammer::IsWorthHitting(target)) SlotExtensions::Hit(target, /*jam_type=*/"");
}

}  // namespace mochi
