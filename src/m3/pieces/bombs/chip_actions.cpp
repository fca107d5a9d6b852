/*
 * Runs an area bomb from ignition to removal and decides what a blast does to a single cell.
 * BlowUp fixes the targets in a Blast, sets off the other bombs among them, waits for its own
 * clip, and then lets Burst spread jam and crush the cells. The bomb itself leaves the board last.
 * UltraColor hands its work to a shared applicator.
 */
#include "m3/pieces/bombs/chip_actions.h"

#include "m3/core/field/field.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/core/settings/config.h"
#include "m3/flow/content/particled_object_pool.h"
#include "m3/flow/effects/animation_assistant.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/bombs/bomb_config.h"
#include "m3/pieces/bombs/ultra_color_bomb_applicator.h"
#include "m3/pieces/boosters/charged_booster.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/piece_utils.h"

namespace mochi::ChipActions {
namespace {

std::vector<Ref<Slot>> GetBlowUpTargetSlots(const std::vector<int2>& positions) {
  std::vector<Ref<Slot>> slots;
  for (const int2 position : positions) {
    // Positions with no slot are dropped here, which covers those that fall outside the board.
    if (Ref<Slot> slot = SessionAssistant::main->field->GetSlot(position)) slots.push_back(std::move(slot));
  }
  return slots;
}

// Fixed when the bomb is set off, though the bomb may still fall before it bursts.
struct Blast {
  // The config is kept by reference and must outlive the blast, which lives across several waits.
  Blast(const BombConfig& config, const Ref<Slot>& origin)
      : config(config), center(origin->coord), jam_type(SlotExtensions::GetJamType(origin)) {
    std::vector<int2> positions;
    config.GetExplodeTargetPositions(positions, center, LevelProfile::main->width, LevelProfile::main->height);
    slots = GetBlowUpTargetSlots(positions);
  }

  void JamTargetSlotByBombExplode(const Ref<Slot>& slot) const {
    const std::string thrown = SlotExtensions::GetJamType(slot);
    // Only a cell that holds a chip and has jam of its own throws any.
    if (!slot->chip() || thrown.empty()) return;
    std::vector<int2> positions;
    config.GetJamTargetPositions(positions, center, slot->coord);
    for (const Ref<Slot>& splashed : GetBlowUpTargetSlots(positions)) SlotExtensions::Jam(splashed, thrown);
  }

  void Burst(const Chip& bomb) const {
    PieceUtils::Shot(bomb.chipType);
    // Jam is thrown from all cells before any is crushed, because throwing needs the chip still in
    // its cell.
    for (const Ref<Slot>& slot : slots) JamTargetSlotByBombExplode(slot);
    for (const Ref<Slot>& slot : slots) CrushChipByBombExplode(slot, jam_type);
    AnimationAssistant::main->Explode(bomb.owner().position(), config.explosion_wave_radius,
                                      config.explosion_wave_force);
  }

  const BombConfig& config;
  int2 center;
  std::string jam_type;
  std::vector<Ref<Slot>> slots;
};

}  // namespace

Routine BlowUp(Ref<Chip> chip, Ref<Template> explode_fx, Ref<Template> highlight_fx, int bomb_charge) {
  const auto& bombs = Config::instance().bombs();
  const auto config = bombs.find(chip->chipType);
  if (config == bombs.end()) {
    Log::Error("Unable find config for bomb " + chip->chipType);
    // Leaves before anything on the chip has changed, so it is not left busy or undestroyable.
    co_return;
  }
  const Blast blast(config->second, chip->slot);
  chip->set_busy(true);
  chip->destroyable = false;
  chip->Play("Explode");

  for (const Ref<Slot>& slot : blast.slots) {
    // A bomb under a block is not set off here; in Burst the block takes the hit in its place.
    if (!ChipExtensions::IsBomb(slot->chip()) || slot->block()) continue;
    co_await NextFrame();
    CrushChipByBombExplode(slot, blast.jam_type);
  }
  co_await chip->WaitWhilePlaying("Explode");
  // The chip may have been destroyed during the wait, and everything below uses it.
  if (!chip) co_return;

  PlayEffect(chip, explode_fx);
  PlayEffect(chip, highlight_fx);
  blast.Burst(*chip);
  SessionAssistant::main->charged_booster->OnExplode(bomb_charge, blast.center, chip->chipType);

  // A delay of zero skips the wait entirely, without losing even a frame.
  if (const float delay = Config::instance().settings().feel.delay_after_explosion; delay > 0)
    co_await WaitSeconds(delay);
  SessionAssistant::main->CountEvent();
  chip->set_busy(false);
  // Lets the remaining clips run out. The idle loop is excepted, as waiting for a loop would never
  // end.
  co_await WaitWhile([&] { return chip->IsPlaying() && !chip->IsPlaying("Stay"); });

  // Read again because the bomb may have fallen since it was lit. It leaves the cell before the
  // hit, so that the hit lands on the cell and not on the bomb.
  const Ref<Slot> own_slot = chip->slot;
  chip->RemoveFromSlot();
  SlotExtensions::Hit(own_slot, blast.jam_type);
  chip->HideChip();
}

Routine UltraColor(Ref<Chip> ultracolor_chip, Ref<Chip> victim, Ref<SessionAssistant> session_assistant) {
  // One applicator serves all rainbows, so whatever it stores as a member is shared between
  // activations.
  [[clang::no_destroy]] static const Ref<UltraColorBombApplicator> uc_applicator = New<UltraColorBombApplicator>();
  return uc_applicator->ApplyUltraColorBombTo(ultracolor_chip, victim, session_assistant);
}

void PlayEffect(const Ref<Chip>& chip, const Ref<Template>& effect) {
  FieldAssistant::main->particled_objects_factory->CaptureFrom(effect, chip->owner().position(), Slot::folder);
}

// A block takes the whole hit and shields what lies beneath. Without one, an explodable chip gets
// a full hit, and any other content only has its cell jammed and its jelly hit.
void CrushChipByBombExplode(const Ref<Slot>& slot, const std::string& jam_type) {
  if (slot->block()) return slot->block()->BlockCrush(true);
  if (ChipExtensions::IsExplodable(slot->chip())) return SlotExtensions::Hit(slot, jam_type);
  SlotExtensions::Jam(slot, jam_type);
  SlotExtensions::HitJelly(slot);
}

}  // namespace mochi::ChipActions
