// Removes a one-shot effect once it has played out. Templates name it; no code does.
#include "core/prelude.h"
#include "engine/animation/particle_system.h"

namespace mochi {

class DestroyOnLastParticle : public Component {
  void OnCreate() override { ps_ = GetComponent<ParticleSystem>(); }
  void OnStep() override {
    if (ps_->particle_count() == 0 && ps_->time() > kTimeToEmit) object()->Destroy();
  }

  static constexpr float kTimeToEmit = 0.1f;

  Link<ParticleSystem> ps_;
};

REGISTER_COMPONENT(DestroyOnLastParticle);

}  // namespace mochi
