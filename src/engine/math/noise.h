// Smooth noise.
#pragma once

namespace engine {

// From 0 to 1, and 0.5 wherever both coordinates are whole.
float PerlinNoise(float x, float y);

}  // namespace engine
