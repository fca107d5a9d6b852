// Overlaps are reported in each fixed step, for every pair of colliders of which one is a trigger and one has a body.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

// For a component on the object of either collider.
class TriggerListener {
 public:
  virtual void OnTriggerStay(Collider& other) = 0;

 protected:
  ~TriggerListener() = default;
};

// Marks the colliders on and below its object as ones that move. Those of one body never overlap each other.
// There are no dynamics, so whoever owns the body moves it, whatever its flags say.
class RigidBody : public Component {
 public:
  static void Describe(Description<RigidBody>& d);

  void OnEnable() override;
  void OnDisable() override;
  // Measures the velocity from how far its owner moved the object since the last step.
  void OnFixedStep() override;

  bool is_kinematic = false;
  bool use_gravity = true;
  Vec3 velocity = kZero;

 private:
  std::optional<Vec3> last_position_;
};

}  // namespace engine
