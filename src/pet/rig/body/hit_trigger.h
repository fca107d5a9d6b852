// Finds the part of the pet that a tap lands on, and lets the body flinch from it.
#pragma once

#include "core/prelude.h"

namespace engine {
class HitReaction;
struct RaycastHit;
}  // namespace engine

namespace mochi {

// Has its say before each hit.
class IHitJudge {
 public:
  // False refuses it.
  virtual bool OnHit(const SceneObject& part) = 0;

 protected:
  ~IHitJudge() = default;
};

class HitTrigger : public Component {
 public:
  static void Describe(Description<HitTrigger>& d);

  void OnFixedStep() override;

  Link<IHitJudge> OnPreHit;
  std::string colliderName;  // Of the last hit that was played.

 private:
  bool IsBodyPart(const RaycastHit& hit) const;
  void Strike(const RaycastHit& hit, Vec3 direction);

  Link<HitReaction> hit_reaction_;
  float hit_force_ = 1;
};

}  // namespace mochi
