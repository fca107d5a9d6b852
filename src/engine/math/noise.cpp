/*
 * Rescales GLM's Perlin noise from about -1 to 1 into 0 to 1, clamping any excess.
 */
#include "engine/math/noise.h"

#include <glm/gtc/noise.hpp>

#include "engine/math/math.h"

namespace engine {

float PerlinNoise(float x, float y) { return Clamp01(glm::perlin(Vec2(x, y)) * 0.5f + 0.5f); }

}  // namespace engine
