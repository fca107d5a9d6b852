/*
 * Maps the written form of a particle effect onto ParticleEffect's members and refuses timings
 * that the emission could not honour. Describe lists the source names, some of them shorter than
 * the members they fill, and its last step checks duration and bursts together once all fields are
 * read. Ranges go through their own codec.
 */
#include "engine/animation/particle_effect.h"

#include "engine/reflect/describe.h"

namespace engine {

void Codec<FloatRange>::Read(const Value& value, FloatRange& out, const ReadContext&) {
  // Checked ahead of the Vec2 read, so that the message names the two forms a range can take.
  if (value.is_list() && value.items().size() != 2) value.FailExpected("a number or [min, max]");
  const Vec2 ends = ReadValue<Vec2>(value);
  out = {ends.x, ends.y};
}

void ParticleEffect::Describe(Description<ParticleEffect>& d) {
  d.Field("duration", &ParticleEffect::duration);
  d.Field("loop", &ParticleEffect::loop);
  d.Field("delay", &ParticleEffect::delay);
  d.Field("rate", &ParticleEffect::emission_rate);
  d.Field("rate_over_distance", &ParticleEffect::rate_over_distance);
  d.Field("bursts", &ParticleEffect::bursts);
  // Shorthand for one burst at time 0, added to those in "bursts" rather than replacing them.
  d.Setter("burst", [](ParticleEffect& effect, int count) { effect.bursts.emplace_back(0, count); });
  d.Field("max_particles", &ParticleEffect::max_particles);
  d.Field("shape", &ParticleEffect::shape);
  d.Field("radius", &ParticleEffect::radius);
  d.Field("box", &ParticleEffect::box);
  d.Field("direction", &ParticleEffect::direction);
  d.Field("spread", &ParticleEffect::spread);
  d.Field("space", &ParticleEffect::space);
  d.Field("lifetime", &ParticleEffect::lifetime);
  d.Field("speed", &ParticleEffect::speed);
  d.Field("gravity", &ParticleEffect::gravity);
  d.Field("drag", &ParticleEffect::drag);
  d.Field("sway", &ParticleEffect::sway);
  d.Field("size", &ParticleEffect::start_size);
  d.Field("angle", &ParticleEffect::start_angle);
  d.Field("spin", &ParticleEffect::spin);
  d.Field("tumble", &ParticleEffect::tumble);
  d.Field("stretch", &ParticleEffect::stretch);
  d.Field("trail", &ParticleEffect::trail);
  d.Field("color", &ParticleEffect::start_color);
  d.Field("palette", &ParticleEffect::palette);
  d.Field("size_over_life", &ParticleEffect::size_over_life);
  d.Field("alpha_over_life", &ParticleEffect::alpha_over_life);
  d.Field("color_over_life", &ParticleEffect::color_over_life);
  // Emission counts rounds by dividing by the duration. Burst times must lie from 0 up to, but not
  // at, the duration: in a single round of 2 seconds, a burst at 2 would never come due.
  d.AfterRead([](ParticleEffect& effect) {
    if (effect.duration <= 0) throw Exception("a particle system's duration must be above 0");
    for (const auto& [time, count] : effect.bursts) {
      if (time < 0 || time >= effect.duration) throw Exception("a burst must come before the duration is over");
    }
  });
}

}  // namespace engine
