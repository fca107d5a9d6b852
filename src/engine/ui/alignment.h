// The nine places in a rectangle.
#pragma once

#include "engine/math/math.h"
#include "engine/reflect/codec.h"

namespace engine {

NAMED_ENUM(Align, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight);

// From (0, 0) at the bottom left to (1, 1) at the top right.
inline Vec2 FractionOf(Align align) { return Vec2(static_cast<int>(align) % 3, static_cast<int>(align) / 3) / 2.0f; }

}  // namespace engine
