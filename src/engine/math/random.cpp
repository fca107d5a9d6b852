/*
 * Derives all its numbers from Bits, which steps a 64-bit counter and scrambles a copy of it. The
 * seed and the order of calls therefore fix the sequence, and an extra draw shifts whatever
 * follows. Int and Float take one draw, the circle and OnUnitSphere two, and InsideUnitSphere
 * three.
 */
#include "engine/math/random.h"

#include <random>

namespace engine {

// SplitMix64. The standard distributions are not used because their results differ between libraries.
uint32_t RandomStream::Bits() {
  uint64_t z = state_ += 0x9E3779B97F4A7C15;
  z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
  z = (z ^ z >> 27) * 0x94D049BB133111EB;
  return static_cast<uint32_t>((z ^ z >> 31) >> 32);
}

int32_t RandomStream::Int(int32_t min, int32_t max) {
  // The difference of two int32_t values can overflow 32 bits.
  const int64_t span = int64_t{max} - min;
  // The high half of the product scales the bits to 0 up to span - 1: a span of 6 with bits
  // 0x80000000 gives 3.
  const auto offset = static_cast<int64_t>(static_cast<uint64_t>(std::abs(span)) * Bits() >> 32);
  return static_cast<int32_t>(span >= 0 ? min + offset : min - offset);
}

float RandomStream::Float(float min, float max) {
  // A float holds 24-bit integers exactly, and dividing by the largest makes 1 reachable.
  constexpr uint32_t kSteps = (1 << 24) - 1;
  const float value = LerpUnclamped(min, max, static_cast<float>(Bits() & kSteps) / kSteps);
  // Rounding in the interpolation could step past a bound.
  return Clamp(value, std::min(min, max), std::max(min, max));
}

Vec2 RandomStream::InsideUnitCircle() {
  const float angle = Float(0, 2 * kPi);
  // Area grows with the square of the radius, so the root keeps points from crowding the centre.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Float());
}

Vec3 RandomStream::OnUnitSphere() {
  const float angle = Float(0, 2 * kPi);
  // Slices of equal height have equal area on a sphere, so an even z spreads points evenly.
  const float z = Float(-1, 1);
  return {Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(1 - z * z), z};
}

Vec3 RandomStream::InsideUnitSphere() {
  const Vec3 direction = OnUnitSphere();
  // Volume grows with the cube of the radius, hence the cube root.
  return direction * std::cbrt(Float());
}

RandomStream& Random::stream() {
  static RandomStream stream(std::random_device{}());
  return stream;
}

}  // namespace engine
