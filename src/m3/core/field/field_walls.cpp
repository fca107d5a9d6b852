/*
 * Turns a level's two lists of wall coordinates into flags on the slots, then into pictures.
 * SetupSlotWalls must run before CreateWallViews, which reads the flags and not the lists. A wall
 * is flagged on both cells that it parts, so either one can be asked about it.
 */
#include "m3/core/field/field_walls.h"

#include <unordered_set>

#include "m3/core/field/board_items.h"
#include "m3/core/field/field_profile.h"
#include "m3/pieces/cells/slot.h"

namespace mochi::FieldWalls {

void SetupSlotWalls(const IFieldSlotGetter& slots, const FieldProfile& field) {
  CreateSlotWalls(slots, field.wall_vertical, EnumSide::Left);
  CreateSlotWalls(slots, field.wall_horizontal, EnumSide::Bottom);
  // Comes after both lists, since it has to see the finished flags of each slot.
  for (const Ref<Slot>& slot : slots.GetAliveSlots()) slot->ForgetNeighborsBlockedByWall();
}

void CreateSlotWalls(const IFieldSlotGetter& slots, std::span<const int2> wall_coords, EnumSide side) {
  std::vector<std::string> ignored;
  for (const int2 wall : wall_coords) {
    // A wall on the Left of a hole is tried again as the Right wall of the cell beyond it.
    if (!SetupWall(slots, wall, side) && !SetupWall(slots, wall + side, Opposite(side)))
      ignored.push_back(wall.ToString());
  }
  if (ignored.empty()) return;
  Log::Error(::fmt::format("Ignoring {} walls [{}] because unable find related slots", ignored.size(),
                           ::fmt::join(ignored, ",")));
}

bool SetupWall(const IFieldSlotGetter& slots, int2 wall_coord, EnumSide side) {
  const Ref<Slot> slot = slots.GetSlot(wall_coord);
  if (!slot) return false;
  slot->SetWall(side);
  if (const Ref<Slot> beyond = slots.GetSlot(wall_coord + side)) beyond->SetWall(Opposite(side));
  return true;
}

void CreateWallViews(const SlotList& slots, float slot_dimension) {
  // A wall between two cells is drawn once, from the first of them.
  std::unordered_set<Utils::Pair<int2>> drawn;
  for (const Ref<Slot>& slot : slots) {
    for (const EnumSide side : Utils::straightSides) {
      // HasWall is asked first, so that pairs without a wall stay out of the set.
      if (!slot->HasWall(side) || !drawn.insert({slot->coord, slot->coord + side}).second) continue;
      const Ref<SceneObject> wall = BoardItems::Place(BoardItems::Make("Wall"), slot->object(), WallName(side));
      // Half a cell from the centre is the edge: a dimension of 2 gives an offset of 1.
      wall->set_local_position(ToVector3(side) * slot_dimension / 2.0f);
      if (OffsetY(side) != 0) wall->Rotate({0, 0, 90});
    }
  }
}

std::string WallName(EnumSide side) { return "Wall_" + EnumName(side); }

}  // namespace mochi::FieldWalls
