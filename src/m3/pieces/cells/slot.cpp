/*
 * Keeps a cell's chip, block and walls, and the table of neighbours reachable from it. Initialize
 * first links each live cell to its neighbours and then sets up teleports; walls are added
 * afterwards, and ForgetNeighborsBlockedByWall cuts the links they close. Queries such as
 * GetNearSide read only that table, so they give the final answer only after the cutting. set_chip
 * keeps the cell's link to its chip and the chip's link to its cell in step.
 */
#include "m3/pieces/cells/slot.h"

#include "engine/animation/clip_player.h"
#include "m3/core/field/field_slots.h"
#include "m3/core/level/slot_settings.h"
#include "m3/pieces/blocks/iblock.h"
#include "m3/pieces/cells/slot_gravity.h"
#include "m3/pieces/cells/slot_teleport.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {

REGISTER_COMPONENT(Slot);

// Only the first entry is true; the others are value-initialized to false.
const std::array<bool, Slot::kSides> Slot::empty_walls = GetDefaultWallsList();

void Slot::Describe(Description<Slot>& d) { d.Field("anim_component", &Slot::anim_component_).Required(); }

void Slot::OnCreate() {
  chip_holster_.emplace(this);
  slotGravity = GetComponent<SlotGravity>();
}

void Slot::Initialize(const IFieldSlotGetter& field) {
  for (const Ref<Slot>& slot : field.GetAliveSlots()) slot->SetupWalls(field);
  for (const Ref<Slot>& slot : field.GetAliveSlots()) slot->SetupTeleport(field);
}

void Slot::SetupWalls(const IFieldSlotGetter& field) {
  wall_by_sides_ = empty_walls;
  for (const EnumSide side : Utils::allSides) neighbor(side) = field.GetSlot(coord + side);
}

void Slot::SetupTeleport(const IFieldSlotGetter& field) {
  const Ref<SlotTeleport> teleport = GetComponent<SlotTeleport>();
  if (!teleport) return;
  if (const Ref<Slot> exit = field.GetSlot(teleport->target_postion)) return teleport->Initialize(this, exit);
  Log::Errorf("Unable setup teleport in slot {0} because target slot {1} not found", *this, teleport->target_postion);
  teleport->DestroyComponentNow();
  slotTeleport = nullptr;
}

void Slot::set_chip(const Ref<Chip>& chip) {
  const Ref<Chip> previous = chip_;
  if (chip == previous) return;
  // Must precede SetChip, which expects an empty holster.
  OnChipMovedOut(previous);
  if (previous) previous->slot = nullptr;
  chip_ = chip;
  if (!chip) return;
  chip_holster_->SetChip(chip);
  // When a chip moves from A to B, B's holster already has it, so A's MoveOut leaves its parent
  // alone. A's call also clears the chip's slot, which is why the new slot is assigned last.
  if (chip->slot && chip->slot != this) chip->slot->set_chip(nullptr);
  chip->slot = this;
}

void Slot::set_block(const Ref<IBlock>& block) {
  if (block == block_) return;
  block_ = block;
  OnBlockChanged.Fire();
}

void Slot::OnChipMovedOut(const Ref<Chip>& chip) {
  chip_holster_->MoveOut(chip);
  // An empty cell being filled keeps its earlier last chip.
  if (chip) last_moved_out_chip = chip;
}

bool Slot::IsDirectlyReachableFromChipGenerator() const {
  return slotGravity && slotGravity->has_direct_path_from_chip_generator;
}

bool Slot::IsNeedToShowGravitaty() const { return settings->need_to_show_gravity; }

void Slot::PlayChipLandingAnimation(const ConfMatchThreeFeel& feel, Vec3 direction) {
  chip_holster_->PlayChipLandingAnimation(feel, direction);
}

void Slot::Highlight() {
  anim_component_->Rewind("CellLighting");
  anim_component_->Play("CellLighting");
}

void Slot::ForgetNeighborsBlockedByWall() {
  for (const EnumSide side : Utils::allSides) {
    if (HasSideLockedByWall(side)) neighbor(side) = nullptr;
    const Ref<Slot> other = neighbor(side);
    if (!other || !IsCutOffFrom(*other, side)) continue;
    neighbor(side) = nullptr;
    // The link is cut from both ends, because the neighbour's own walls may not close its side of
    // it.
    other->neighbor(Opposite(side)) = nullptr;
  }
}

// A wall runs straight on through the corner between the two, or the neighbour's own corner is closed.
bool Slot::IsCutOffFrom(const Slot& other, EnumSide side) const {
  // Towards an upper right neighbour, this cell's right wall and the neighbour's left wall lie on
  // one line through the shared corner, and together they block the diagonal.
  const auto runs_through = [&](EnumSide part) {
    return IsNotNull(part) && HasWall(part) && other.HasWall(Opposite(part));
  };
  const bool is_diagonal = IsNotNull(SideX(side)) && IsNotNull(SideY(side));
  return runs_through(SideX(side)) || runs_through(SideY(side)) ||
         (is_diagonal && other.HasSideLockedByWall(Opposite(side)));
}

Ref<Slot> Slot::GetReachableNearbySlot(EnumSide side) const {
  // The cast turns a negative side into a huge index, so one comparison rejects values on both
  // ends.
  if (const auto index = static_cast<size_t>(side); index < kSides) return reachable_neighbors_[index];
  Log::Errorf("Request neighbor for invalid side {0} {1}", static_cast<int>(side), side);
  return nullptr;
}

EnumSide Slot::GetNearSide(const Ref<Slot>& other) const {
  for (const EnumSide side : Utils::allSides) {
    // Missing neighbours are null too, so without the first test a null cell would match one of
    // them.
    if (other && GetReachableNearbySlot(side) == other) return side;
  }
  return EnumSide::Null;
}

}  // namespace mochi
