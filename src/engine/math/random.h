// Seedable random numbers that are the same on every machine.
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace engine {

// A stream of its own, for whatever must not disturb the game's: particles, say.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) : state_(seed) {}

  uint32_t Bits();
  // In [min, max); min when they are equal. Reversed bounds give (max, min].
  int32_t Int(int32_t min, int32_t max);
  // In [min, max].
  float Float(float min = 0, float max = 1);
  Vec2 InsideUnitCircle();
  Vec3 OnUnitSphere();
  Vec3 InsideUnitSphere();

 private:
  uint64_t state_;
};

// The game's one source. It starts from a different seed in each run unless given one.
namespace Random {

RandomStream& stream();
inline void Seed(uint64_t seed) { stream() = RandomStream(seed); }
inline int32_t Int(int32_t min, int32_t max) { return stream().Int(min, max); }
inline float Float(float min = 0, float max = 1) { return stream().Float(min, max); }

}  // namespace Random

}  // namespace engine
