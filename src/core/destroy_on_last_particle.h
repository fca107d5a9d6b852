// Removes a one-shot effect once it has played out.
#pragma once

#include "core/prelude.h"

namespace engine {
class ParticleSystem;
}

namespace mochi {

class DestroyOnLastParticle : public Component {
 public:
  // It has had time to emit, and holds no particle.
  static bool HasPlayedOut(const ParticleSystem& system);

 private:
  void OnCreate() override;
  void OnStep() override;

  Link<ParticleSystem> ps_;
};

}  // namespace mochi
