// The enumerations of match-three settings and levels.
#pragma once

#include "engine/reflect/enum_names.h"

namespace mochi {

NAMED_ENUM(EnumMatchThreeGoal, None, Jelly, Block, Color, SugarDrop, Jam, Growing, ColorBlock, Stone, BlockCreature,
           ButterflyBlock, Branch);
// Red is 0 and Pink is 7, while ConfMatchThreeSlots::color_id counts from 1, so the two need a
// shift between them.
NAMED_ENUM(EnumColor, NoColor = -1, Red, Green, LightBlue, Yellow, Blue, Orange, White, Pink);
// Any is 0, so a zeroed value means any stone; NoStone is -1.
NAMED_ENUM(EnumStone, NoStone = -1, Any, Bowl, Cup, Saucer, Pot);
NAMED_ENUM(EnumButterflyBlockType, NoButterfly = -1, Butterfly, Mouse);
NAMED_ENUM(EnumLevelLimitation, Moves, Time);
NAMED_ENUM(EnumRandomType, Plain, Rigged, Basket);
// COUNT is 9, Null plus eight directions, and must stay last.
NAMED_ENUM(EnumSide, Null, Top, Bottom, Right, Left, TopRight, TopLeft, BottomRight, BottomLeft, COUNT);
NAMED_ENUM(EnumBlockCreatureRule, CAN_BE, ALWAYS, NEVER);

}  // namespace mochi
