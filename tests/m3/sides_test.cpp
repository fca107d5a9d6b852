/*
 * Checks turning, splitting and measuring the sides of a cell, and pairs of cells that ignore
 * order.
 */
#include "m3/core/grid/int2.h"

namespace mochi {
namespace {

using enum EnumSide;

TEST(Sides, TurnSplitAndMeasure) {
  struct Row {
    EnumSide side, x, y, opposite, clockwise;
    float from_bottom, from_right;
  };
  // Angles grow counter-clockwise: from Bottom, BottomRight is 45 and Top is 180. RotateCcw45
  // steps the other way, from Top to TopRight. COUNT is no side and gives Null and 0.
  const Row kRows[] = {{Top, Null, Top, Bottom, TopRight, 180, 90},
                       {Left, Left, Null, Right, TopLeft, 270, 180},
                       {BottomRight, Right, Bottom, TopLeft, Bottom, 45, 315},
                       {COUNT, Null, Null, Null, Null, 0, 0}};
  for (const Row& row : kRows) {
    EXPECT_EQ(std::tuple(SideX(row.side), SideY(row.side), Opposite(row.side), RotateCcw45(row.side)),
              std::tuple(row.x, row.y, row.opposite, row.clockwise));
    EXPECT_EQ(std::pair(BottomAngle(row.side), RightAngle(row.side)), std::pair(row.from_bottom, row.from_right));
  }
  // Eight steps are a full turn, so -9 comes to one step back.
  EXPECT_EQ(Utils::RotateSide(Top, -9), TopLeft);
  // From cuts towards zero: (2.9, -1.7) gives (2, -1), and BottomLeft takes 1 off each.
  EXPECT_EQ(int2::From({2.9f, -1.7f}) + BottomLeft, (int2{1, -2}));
}

TEST(Sides, APairIsTheSameEitherWayRound) {
  const Utils::Pair<int2> pair{{1, 2}, {1, 3}}, reversed{{1, 3}, {1, 2}}, other{{1, 2}, {2, 3}};
  EXPECT_TRUE(pair == reversed && !(pair == other));
  // Equal keys must hash alike, or a hash container would not find the reversed pair.
  EXPECT_EQ(std::hash<Utils::Pair<int2>>()(pair), std::hash<Utils::Pair<int2>>()(reversed));
}

}  // namespace
}  // namespace mochi
