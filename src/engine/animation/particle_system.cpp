/*
 * Emits particles and moves them once a frame, and works out how each one looks when asked. In the
 * Particles stage each enabled system is advanced: living particles move, the clock decides how
 * many are born, and trails are marked. Particles store what was drawn at birth plus age, position
 * and velocity; curves, sway and tumble are applied afresh in QuadOf. In World space the object's
 * transform is applied at birth, in Local space at each QuadOf. Play, Stop and Clear also reach
 * the systems below the object, while Emit does not.
 */
#include "engine/animation/particle_system.h"

#include "engine/animation/particle_renderer.h"
#include "engine/reflect/describe.h"
#include "engine/scene/frame.h"
#include "engine/scene/roster.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr float kGoldenAngle = 2.39996f;
constexpr float kThinnestTumble = 0.25f;
constexpr float kSwaysPerSecond = 0.8f;

// Seeds come from one shared stream, so that systems with equal settings do not all draw the same
// numbers.
uint64_t NextSeed() {
  struct Seeds {
    RandomStream stream;
  };
  return Immortal<Seeds>().stream.Bits();
}

Vec3 Bearing(float radians) { return {std::cos(radians), std::sin(radians), 0}; }

const FrameSystem kParticles(Stage::Particles, [] {
  Roster<ParticleSystem>::ForEach(
      [](ParticleSystem& system) { system.Advance(system.unscaled_time ? Time::unscaled_delta() : Time::delta()); });
});

}  // namespace

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(Description<ParticleSystem>& d) {
  d.Extends<ParticleEffect>();
  d.Field("play_on_enable", &ParticleSystem::play_on_enable);
  d.Field("unscaled_time", &ParticleSystem::unscaled_time);
  d.Method("PlayParticles", &ParticleSystem::Play);
  d.Method("StopParticles", &ParticleSystem::Stop);
}

// bearing_ draws from random_, so random_ must be declared first.
ParticleSystem::ParticleSystem() : random_(NextSeed()), bearing_(random_.Float(0, 2 * kPi)) {}

void ParticleSystem::ForThisAndBelow(void (*action)(ParticleSystem&)) {
  for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) action(*system);
}

// A system that is still emitting is left alone, so repeated calls do not set it back to its
// start.
void ParticleSystem::Play() {
  ForThisAndBelow([](ParticleSystem& system) {
    if (!system.emitting_) system.Restart();
  });
}

// Living particles stay on and finish their lives, since Advance goes on moving them.
void ParticleSystem::Stop() {
  ForThisAndBelow([](ParticleSystem& system) { system.emitting_ = false; });
}

void ParticleSystem::Clear() {
  ForThisAndBelow([](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  // Works without Play, as Advance moves particles whether or not the clock runs. The cap spares a
  // huge count its useless rounds, and Spawn still refuses what does not fit.
  for (int left = std::min(count, max_particles); left > 0; --left) Spawn(kZero);
}

void ParticleSystem::Restart() {
  emitting_ = has_played_ = true;
  clock_ = 0;
  owed_ = 0;
  // Forgetting the old position keeps the first emission from stringing particles along the way
  // from wherever the object was before. Living particles are kept.
  last_position_.reset();
}

void ParticleSystem::Advance(float seconds) {
  // Moving comes before emission, so that new particles start at age 0 where they were placed.
  // Trails come last, to mark where particles are now.
  Move(seconds);
  if (has_played_) AdvanceClock(seconds);
  if (trail > 0) MarkTrails();
}

void ParticleSystem::AdvanceClock(float seconds) {
  // Times before the delay count as 0. With a delay of 1, a step from 0.9 to 1.1 emits over 0 to
  // 0.1.
  const double from = std::max(clock_ - delay, 0.0);
  clock_ += seconds;
  const double to = clock_ - delay;
  if (!emitting_ || to <= from) return;
  // The last step of a single round is cut at the duration: with a duration of 1, a step from 0.95
  // to 1.05 emits over 0.95 to 1 and then stops. When looping, time runs on past the duration and
  // EmitBursts sorts out the rounds.
  emitting_ = loop || to < duration;
  EmitOver(from, emitting_ ? to : duration);
}

void ParticleSystem::EmitOver(double from, double to) {
  // Bursts come first and so have first claim on the room under max_particles.
  EmitBursts(from, to);

  const Vec3 position = owner().position();
  const Vec3 way_back = last_position_.value_or(position) - position;
  last_position_ = position;
  // Fractions are carried over: at 30 a second and 60 frames a second, each frame owes 0.5 and
  // every second one spawns a particle.
  owed_ += std::max(emission_rate, 0.0f) * static_cast<float>(to - from);
  // Dividing by the scale measures the distance in the object's own units; a scale of 0 has none.
  if (const float scale = WorldScale(); scale > 0) owed_ += rate_over_distance * Length(way_back) / scale;

  // Strung along the way that the object came, so that a fast one leaves no gaps.
  const int count = std::min(FloorToInt(owed_), max_particles);
  // The whole part goes even where the cap cut the count, so no backlog builds up. For a count of
  // 4, the shifts below are 0.75, 0.5, 0.25 and 0 of the way back.
  owed_ -= std::floor(owed_);
  for (int left = count; left > 0; --left) Spawn(way_back * (static_cast<float>(left - 1) / count));
}

void ParticleSystem::EmitBursts(double from, double to) {
  // Describe checks the duration only when an effect is read; code can still set it to 0 later.
  if (duration <= 0) return;
  for (const auto& [time, count] : bursts) {
    // Counts how often the burst has come due before a moment. For a burst at 0.5 in rounds of 2,
    // that is 1 before 2.4 and 2 before 2.6, so a step between them fires it. The end of a step is
    // left out and falls to the next one, so a burst at 0 fires once at the start. A step over
    // several rounds fires once.
    const auto rounds_before = [&](double moment) { return CeilToInt((moment - time) / duration); };
    if (rounds_before(to) > rounds_before(from)) Emit(count);
  }
}

void ParticleSystem::Spawn(Vec3 world_shift) {
  if (particle_count() >= max_particles) return;
  // Room for all at once, so that later frames never allocate.
  particles_.reserve(max_particles);

  // Drawn before the heading, which depends on the place and on the bearing that DrawPlace has
  // just advanced.
  const Vec3 place = DrawPlace();
  const Color tint = palette.empty() ? kWhite : palette[random_.Int(0, static_cast<int>(palette.size()))];
  Particle particle{.position = place,
                    .velocity = DrawHeading(place) * speed.Draw(random_),
                    .scale = 1,
                    .lifetime = lifetime.Draw(random_),
                    .size = start_size.Draw(random_),
                    .angle = start_angle.Draw(random_),
                    .spin = spin.Draw(random_),
                    .phase = random_.Float(0, 2 * kPi),
                    .color = start_color * tint};
  // From here on the particle no longer follows its object, so position, velocity and scale are
  // fixed in world terms. A Local one keeps scale 1 and is transformed in QuadOf.
  if (space == ParticleSpace::World) {
    particle.scale = WorldScale();
    particle.position = owner().TransformPoint(place) + world_shift;
    particle.velocity = owner().TransformDirection(particle.velocity) * particle.scale;
  }
  particles_.push_back(particle);
}

Vec3 ParticleSystem::DrawPlace() {
  // Steps of the golden angle spread even a small burst all round, where chance would leave clumps and gaps.
  bearing_ = std::fmod(bearing_ + kGoldenAngle + random_.Float(-0.05f, 0.05f), 2 * kPi);
  switch (shape) {
    // The square root spreads places evenly over the area: a draw of 0.25 lands at half the
    // radius, within which a quarter of the disc lies. Without it they would crowd the centre.
    case EmitterShape::Circle: return Bearing(bearing_) * (radius * std::sqrt(random_.Float()));
    case EmitterShape::Ring: return Bearing(bearing_) * radius;
    case EmitterShape::Sphere: return random_.InsideUnitSphere() * radius;
    case EmitterShape::Box: return (Vec3{random_.Float(), random_.Float(), random_.Float()} - 0.5f) * box;
  }
  return kZero;
}

// Only a sphere scatters in depth.
Vec3 ParticleSystem::DrawHeading(Vec3 place) {
  const bool in_depth = shape == EmitterShape::Sphere;
  Vec3 heading = Normalized(IsZero(direction) ? place : direction);
  // With no direction and a radius of 0 there is no "outwards", so the heading comes from the
  // bearing, or at random for a sphere.
  if (IsZero(heading)) heading = in_depth ? random_.OnUnitSphere() : Bearing(bearing_);
  const Vec3 axis = in_depth ? glm::cross(heading, random_.OnUnitSphere()) : kForward;
  return AngleAxis(random_.Float(-spread, spread), axis) * heading;
}

void ParticleSystem::Move(float seconds) {
  if (particles_.empty()) return;
  // Gravity pulls down in the world, so for Local particles that direction is turned into the
  // object's space.
  const Vec3 down = space == ParticleSpace::World ? -kUp : owner().InverseTransformDirection(-kUp);
  const Vec3 fall = down * (gravity * seconds);
  // An exponential gives the same slowing however the time is cut into frames: with a drag of 2,
  // half a second leaves about 0.37 of the speed, in one step or in many.
  const float kept_speed = std::exp(-drag * seconds);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + fall * particle.scale) * kept_speed;
    particle.position += particle.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::MarkTrails() {
  for (int i = 0; i < particle_count(); ++i) {
    Particle& particle = particles_[i];
    // Mark number n, from 0, is due at age n * trail / kTrailPoints, so a full set spans `trail`
    // seconds. At most one is made per frame. The newest goes to the front and the oldest drops
    // off.
    if (particle.age < particle.trail_marks * trail / kTrailPoints) continue;
    std::shift_right(particle.trail.begin(), particle.trail.end(), 1);
    particle.trail.front() = QuadOf(i).center;
    ++particle.trail_marks;
  }
}

std::span<const Vec3> ParticleSystem::TrailOf(int index) const {
  // trail_marks goes on counting after the array is full, hence the minimum.
  return std::span(particles_[index].trail).first(std::min(particles_[index].trail_marks, kTrailPoints));
}

ParticleQuad ParticleSystem::QuadOf(int index) const {
  const Particle& particle = particles_[index];
  const float life = InverseLerp(0, particle.lifetime, particle.age);
  const float turn = particle.age * 2 * kPi;

  ParticleQuad quad{.center = particle.position,
                    .velocity = particle.velocity,
                    .size = Vec2(particle.size * particle.scale * size_over_life.Evaluate(life)),
                    .angle = particle.angle + particle.spin * particle.age,
                    .color = particle.color * color_over_life.Evaluate(life)};
  quad.color.a *= Clamp01(alpha_over_life.Evaluate(life));
  // Subtracting the sine at birth starts the drift at zero, so a particle appears exactly where it
  // was placed. The stored position stays free of sway.
  quad.center.x +=
      sway * particle.scale * (std::sin(particle.phase + turn * kSwaysPerSecond) - std::sin(particle.phase));
  // The absolute cosine repeats each half turn, hence the division by 2: a tumble of 1 gives one
  // flip a second. Height never falls below a quarter, so the particle does not vanish edge-on.
  if (tumble != 0) quad.size.y *= Lerp(kThinnestTumble, 1, std::abs(std::cos(particle.phase + turn * tumble / 2)));
  if (space == ParticleSpace::Local) {
    quad.center = owner().TransformPoint(quad.center);
    // The 0 keeps the object's position out of the velocity, while its rotation and scale apply.
    quad.velocity = owner().local_to_world() * Vec4(quad.velocity, 0);
    quad.size *= WorldScale();
  }
  return quad;
}

// Depth is left out, since flat objects often have none.
float ParticleSystem::WorldScale() const {
  // Absolute values keep a mirrored object's size positive; scales of -2 and 4 give 3.
  const Vec3 scale = glm::abs(owner().world_scale());
  return (scale.x + scale.y) / 2;
}

void ParticleSystem::OnCreate() { owner().GetOrAddComponent<ParticleRenderer>(); }

void ParticleSystem::OnEnable() {
  Roster<ParticleSystem>::Add(this);
  // Restarts this system alone; those below see to themselves when they are enabled.
  if (play_on_enable) Restart();
}

void ParticleSystem::OnDisable() {
  Roster<ParticleSystem>::Remove(this);
  // Off the roster nothing would age these particles, so they are dropped. Clearing emitting_ lets
  // a later Play start afresh.
  particles_.clear();
  emitting_ = has_played_ = false;
  clock_ = 0;
}

}  // namespace engine
