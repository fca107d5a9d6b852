// The surface that the game is shown on, in pixels from the bottom left.
#pragma once

#include "engine/math/math.h"

namespace engine::Screen {

int width();
int height();
inline Vec2 size() { return {width(), height()}; }
inline float aspect() { return size().x / size().y; }

// For the window. Until it is called the screen is 1334 x 750, and it is never smaller than a pixel.
void Resize(int width, int height);

}  // namespace engine::Screen
