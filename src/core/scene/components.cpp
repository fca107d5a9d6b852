/*
 * Switches the particle systems and colliders found in a whole tree, and wraps a change to an
 * object between switching its particles off and on.
 */
#include "core/scene/components.h"

#include "engine/animation/particle_system.h"
#include "engine/physics/collider.h"

namespace mochi {
namespace {

void SwitchParticles(const Ref<SceneObject>& object, bool active) {
  const auto systems = GetComponentsR<ParticleSystem>(object);
  // Done when switching off as well. A system on the object itself is still switched by the loop
  // below, so there the object ends inactive.
  if (!systems.empty()) object->SetActive(true);
  for (const Ref<ParticleSystem>& system : systems) system->object()->SetActive(active);
}

}  // namespace

void ActivateParticles(const Ref<SceneObject>& object) { SwitchParticles(object, true); }

void DeactivateParticles(const Ref<SceneObject>& object) { SwitchParticles(object, false); }

void Transform(const Ref<SceneObject>& object, const std::function<void(SceneObject&)>& apply) {
  DeactivateParticles(object);
  apply(*object);
  // Leaves the object of each particle system active, even one that was inactive before the call.
  ActivateParticles(object);
}

void EnableColliders(const Ref<SceneObject>& object, bool value) {
  for (const Ref<Collider>& collider : GetComponentsR<Collider>(object)) collider->set_enabled(value);
}

}  // namespace mochi
