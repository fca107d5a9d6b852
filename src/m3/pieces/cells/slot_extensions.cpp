/*
 * Free functions that apply hits, jam and jelly damage to a cell and answer questions about it,
 * mostly accepting a null cell. Hit is the main path: it spreads jam, then works down through
 * block, chip and jelly, with the block shielding what lies below. ApplyNeighborSlotHit is the
 * weaker form for a hit next door and reaches only blocks and stones.
 */
#include "m3/pieces/cells/slot_extensions.h"

#include "m3/core/goals/chip_actions_handler.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/chips/chip_extensions.h"
#include "m3/pieces/chips/stone_chip.h"
#include "m3/pieces/layers/jam.h"
#include "m3/pieces/layers/jelly.h"
#include "m3/pieces/piece_utils.h"

namespace mochi::SlotExtensions {
namespace {

void InstantiateJamInto(const Ref<Slot>& slot, const std::string& jam_type) {
  const Ref<SceneObject> object = PieceUtils::MakeItem("Jam", slot->position());
  object->SetParent(slot->object());
  object->set_name("Jam");
  // Qualified because the function Jam in this namespace hides the type of that name.
  slot->jam = object->GetComponent<mochi::Jam>();
  // Set before the handler sees the jam, so that it can read the type.
  slot->jam->type = jam_type;
  if (const Ref<IChipActionsHandler> handler = PieceUtils::ChipHandler()) handler->HandleSlotJam(slot->jam);
}

}  // namespace

Ref<Slot> GetGravityTargetSlot(const Ref<Slot>& slot) {
  return slot && slot->slotGravity ? slot->GetReachableNearbySlot(slot->slotGravity->gravityDirection) : nullptr;
}

bool ContainsMoveableChip(const Ref<Slot>& slot) { return slot && slot->chip() && !slot->block(); }

bool ContainsSugar(const Ref<Slot>& slot) { return slot && ChipExtensions::IsSugar(slot->chip()); }

std::string GetJamType(const Ref<Slot>& slot) { return slot && slot->jam ? slot->jam->type : ""; }

void Jam(const Ref<Slot>& slot, const std::string& jam_type) {
  // Jam of the same type is left alone, while another type is replaced. A block or jelly keeps jam
  // out.
  if (jam_type.empty() || !slot || slot->block() || slot->jelly || GetJamType(slot) == jam_type) return;
  if (slot->jam) slot->jam->object()->Destroy();
  InstantiateJamInto(slot, jam_type);
}

void HitJelly(const Ref<Slot>& slot) {
  if (slot && slot->jelly && !slot->block()) slot->jelly->JellyCrush();
}

void Hit(const Ref<Slot>& slot, const std::string& jam_type, const DestroyChipParameters& parameters) {
  if (!slot) return;
  // Comes before the block is crushed, so a cell whose block falls to this hit gets no jam from
  // it.
  Jam(slot, jam_type);
  const Ref<Chip> chip = slot->chip();
  const bool is_growing = ChipExtensions::IsGrowing(chip);
  if (slot->block()) {
    slot->block()->BlockCrush(false);
    // A block takes the whole hit, except over a growing chip, where the hit goes on to the steps
    // below.
    if (!is_growing) return;
  }
  if (chip && chip->stone) {
    chip->stone->Hit();
  } else if (chip && (!is_growing || parameters.matched_to_bomb)) {
    chip->DestroyChip(parameters);
  }
  // Checks the block again, so jelly under a block that survived the crush is spared.
  HitJelly(slot);
}

void ApplyNeighborSlotHit(const Ref<Slot>& slot, int color, bool force) {
  if (!slot) return;
  if (const Ref<IBlock> block = slot->block(); block && block->CanBeCrushedByNearSlot()) {
    // A colour block of another colour stays whole, and the chip under it is not tried either.
    if (!block->IsColorBlock() || block->color == color) block->BlockCrush(force);
  } else if (const Ref<Chip> chip = slot->chip(); chip && chip->stone) {
    chip->stone->Hit();
  }
}

}  // namespace mochi::SlotExtensions
