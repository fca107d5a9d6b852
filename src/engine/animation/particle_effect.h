// What a particle system emits, and how each particle moves and looks. Lengths are in its object's units.
#pragma once

#include <vector>

#include "engine/animation/curve.h"
#include "engine/math/random.h"
#include "engine/scene/component.h"

namespace engine {

// Written as one number or as [min, max].
struct FloatRange {
  FloatRange(float value = 0) : min(value), max(value) {}
  FloatRange(float min, float max) : min(min), max(max) {}

  float Draw(RandomStream& random) const { return random.Float(min, max); }

  float min;
  float max;
};

template <>
struct Codec<FloatRange> {
  static void Read(const Value& value, FloatRange& out, const ReadContext&);
};

// Circle and Ring lie in x and y.
NAMED_ENUM(EmitterShape, Circle, Ring, Sphere, Box);
// Whether particles move with their object, or stay where they were born.
NAMED_ENUM(ParticleSpace, Local, World);

class ParticleEffect : public Component {
 public:
  static void Describe(Description<ParticleEffect>& d);

  float duration = 1;  // Of the emission, or of one round of it.
  bool loop = false;
  float delay = 0;
  float emission_rate = 0;            // Per second.
  float rate_over_distance = 0;       // Per unit that the object moves.
  OrderedEntries<float, int> bursts;  // Times and counts.
  int max_particles = 200;

  EmitterShape shape = EmitterShape::Circle;
  float radius = 0;
  Vec3 box = kOne;
  Vec3 direction = kZero;  // Zero for outwards.
  float spread = 0;        // Degrees to either side of the direction.

  ParticleSpace space = ParticleSpace::Local;
  FloatRange lifetime = 1;
  FloatRange speed = 0;
  float gravity = 0;  // Downwards in the world.
  float drag = 0;     // Speed falls by e each 1 / drag seconds.
  float sway = 0;     // How far a particle drifts from side to side.

  FloatRange start_size = 1;
  FloatRange start_angle = 0;
  FloatRange spin = 0;  // Degrees per second.
  float tumble = 0;     // Flips per second, as of falling paper.
  float stretch = 0;    // Above 0, a particle points along its way and grows by that many seconds of travel.
  float trail = 0;      // For how many seconds a particle's way stays in sight.
  Color start_color;
  std::vector<Color> palette;  // Each particle takes one, times the start colour.
  Curve size_over_life = Curve::Constant(1);
  Curve alpha_over_life = Curve(Keyframes({{0.6f, Vec4(1)}, {1, Vec4(0)}}));
  Gradient color_over_life;
};

}  // namespace engine
