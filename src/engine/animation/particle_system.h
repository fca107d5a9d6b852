// Emits and moves particles. It draws on a random stream of its own, so that no effect can change the game.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/animation/particle_effect.h"

namespace engine {

// A particle as it is seen: a rectangle that faces the viewer.
struct ParticleQuad {
  Vec3 center;  // In the world, as are the velocity and the size.
  Vec3 velocity;
  Vec2 size;
  float angle;
  Color color;
};

class ParticleSystem : public ParticleEffect {
 public:
  static constexpr int kTrailPoints = 10;

  static void Describe(Description<ParticleSystem>& d);

  ParticleSystem();

  // These three also reach the systems below this object. Play starts again those that are not emitting.
  void Play();
  // The particles that are out live on.
  void Stop();
  void Clear();
  void Emit(int count);

  bool is_emitting() const { return emitting_; }
  bool is_playing() const { return emitting_ || !particles_.empty(); }
  int particle_count() const { return static_cast<int>(particles_.size()); }
  // Since it was played and its delay was over. It counts on after the last particle has gone.
  float time() const { return std::max(static_cast<float>(clock_) - delay, 0.0f); }

  // The oldest first.
  ParticleQuad QuadOf(int index) const;
  // Where in the world the particle has been, the latest first.
  std::span<const Vec3> TrailOf(int index) const;

  // The frame calls this.
  void Advance(float seconds);

  // Adds a plain renderer to an object that has none.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  bool play_on_enable = true;
  bool unscaled_time = false;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float scale;  // From the object's units to those of the particle's space.
    float lifetime;
    float size;
    float angle;
    float spin;
    float phase;
    Color color;
    float age = 0;
    int trail_marks = 0;  // How many points it has left, of which the trail keeps the latest.
    std::array<Vec3, kTrailPoints> trail{};
  };

  void ForThisAndBelow(void (*action)(ParticleSystem&));
  void Restart();
  void AdvanceClock(float seconds);
  void EmitOver(double from, double to);
  void EmitBursts(double from, double to);
  void Spawn(Vec3 world_shift);
  Vec3 DrawPlace();
  Vec3 DrawHeading(Vec3 place);
  void Move(float seconds);
  void MarkTrails();
  float WorldScale() const;

  std::vector<Particle> particles_;
  RandomStream random_;
  float bearing_;  // Of the latest particle, in radians.
  bool emitting_ = false;
  bool has_played_ = false;
  double clock_ = 0;
  float owed_ = 0;  // The part of a particle that the rates have not yet emitted.
  std::optional<Vec3> last_position_;
};

}  // namespace engine
