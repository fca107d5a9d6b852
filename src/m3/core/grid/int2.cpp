/*
 * Turns the eight sides into grid offsets, rotations and angles by table lookup. Rotation goes
 * through a side's clockwise position in allSides, so both tables and allSides have to agree with
 * the numbers of EnumSide.
 */
#include "m3/core/grid/int2.h"

#include "core/log.h"

namespace mochi {
namespace {

using enum EnumSide;

// Both are indexed by side. The second gives a side's position in allSides.
constexpr int2 kOffsets[] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
// The tenth entry is for COUNT, which RotateSide lets through. kOffsets has no such entry, so
// ToInt2 has to check first.
constexpr int kSideRotationRules[] = {0, 0, 4, 2, 6, 1, 7, 3, 5, 0};

EnumSide Turn(EnumSide side, int steps) { return IsNotNull(side) ? Utils::RotateSide(side, steps) : Null; }

float AngleFrom(EnumSide start, EnumSide side) {
  if (!IsNotNull(side)) return 0;
  // Positions grow clockwise, so this difference counts anticlockwise steps: Right from Bottom is
  // (4 - 2) & 7 = 2, or 90 degrees. The mask wraps a negative difference, -2 becoming 6.
  return 45.0f * ((kSideRotationRules[static_cast<int>(start)] - kSideRotationRules[static_cast<int>(side)]) & 7);
}

}  // namespace

int2 SideExtensions::ToInt2(EnumSide side) { return kOffsets[IsNotNull(side) ? static_cast<int>(side) : 0]; }

EnumSide SideExtensions::SideX(EnumSide side) { return OffsetX(side) == 0 ? Null : OffsetX(side) > 0 ? Right : Left; }

EnumSide SideExtensions::SideY(EnumSide side) { return OffsetY(side) == 0 ? Null : OffsetY(side) > 0 ? Top : Bottom; }

EnumSide SideExtensions::Opposite(EnumSide side) { return Turn(side, 4); }

EnumSide SideExtensions::RotateCcw45(EnumSide side) { return Turn(side, 1); }

EnumSide SideExtensions::RotateAcw45(EnumSide side) { return Turn(side, -1); }

float SideExtensions::BottomAngle(EnumSide side) { return AngleFrom(Bottom, side); }

float SideExtensions::RightAngle(EnumSide side) { return AngleFrom(Right, side); }

EnumSide Utils::RotateSide(EnumSide side, int steps) {
  if (side == Null) return Null;
  if (side < Null || side > COUNT) {
    Log::Errorf("Rotation's request for invalid side {0}", static_cast<int>(side));
    return side;
  }
  // A step of -1 becomes 7, so Top at position 0 turns to position 7, TopLeft.
  return allSides[(kSideRotationRules[static_cast<int>(side)] + (steps & 7)) & 7];
}

}  // namespace mochi
