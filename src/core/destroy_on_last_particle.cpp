/*
 * Looks up the particle system on creation, then polls it each step and destroys its own object
 * when the effect is over.
 */
#include "core/destroy_on_last_particle.h"

#include "engine/animation/particle_system.h"

namespace mochi {

REGISTER_COMPONENT(DestroyOnLastParticle);

bool DestroyOnLastParticle::HasPlayedOut(const ParticleSystem& system) {
  constexpr float kTimeToEmit = 0.1f;
  // A system that has yet to emit is empty too, so the count alone would end it at once.
  return system.particle_count() == 0 && system.time() > kTimeToEmit;
}

void DestroyOnLastParticle::OnCreate() { ps_ = GetComponent<ParticleSystem>(); }

void DestroyOnLastParticle::OnStep() {
  if (HasPlayedOut(*ps_)) object()->Destroy();
}

}  // namespace mochi
