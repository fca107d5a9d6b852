// The rules by which matches, blasts and boosters hit a cell. Each takes a missing cell too.
#pragma once

#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip_logic.h"

// An empty jam type is no jam.
namespace mochi::SlotExtensions {

Ref<Slot> GetGravityTargetSlot(const Ref<Slot>& slot);
bool ContainsMoveableChip(const Ref<Slot>& slot);
bool ContainsSugar(const Ref<Slot>& slot);
std::string GetJamType(const Ref<Slot>& slot);

// Jam never lands on a block or on jelly.
void Jam(const Ref<Slot>& slot, const std::string& jam_type);
// A block shields the jelly.
void HitJelly(const Ref<Slot>& slot);
void Hit(const Ref<Slot>& slot, const std::string& jam_type, const DestroyChipParameters& parameters = {});
// What a match of that colour does to a cell beside it.
void ApplyNeighborSlotHit(const Ref<Slot>& slot, int color, bool force);

}  // namespace mochi::SlotExtensions
