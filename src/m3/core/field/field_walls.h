// The walls between cells: their flags on the slots, and their pictures.
#pragma once

#include <span>
#include <string>

#include "m3/core/field/field_slots.h"

namespace mochi {

class FieldProfile;

namespace FieldWalls {

void SetupSlotWalls(const IFieldSlotGetter& slots, const FieldProfile& field);
// Walls with no cell on either side are logged and left out.
void CreateSlotWalls(const IFieldSlotGetter& slots, std::span<const int2> wall_coords, EnumSide side);
// False when there is no cell at `wall_coord`.
bool SetupWall(const IFieldSlotGetter& slots, int2 wall_coord, EnumSide side);

void CreateWallViews(const SlotList& slots, float slot_dimension);
std::string WallName(EnumSide side);

}  // namespace FieldWalls
}  // namespace mochi
