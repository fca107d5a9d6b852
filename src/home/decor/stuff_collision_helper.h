// Notices whether its decor overlaps one that it may not. Overlaps are reported only while one of the two has a body.
#pragma once

#include "core/prelude.h"
#include "engine/physics/triggers.h"

namespace mochi {

enum class EnumDecorPlacementLayer : int32_t;

// The scene layers of decor.
inline constexpr char kDecorLayer[] = "Decor";
inline constexpr char kDecorNoRaycastLayer[] = "Decor No Raycast";

class StuffCollisionHelper : public Component, public TriggerListener {
 public:
  static bool AreLayersCollided(EnumDecorPlacementLayer l1, EnumDecorPlacementLayer l2);

  // It goes by fixed steps, which not every frame has, so that the answer never flickers.
  bool IsCollidedWithOtherDecor() const { return collided_last_step_ || collided_this_step_; }

  // The other is a decor's detector, or what holds its trigger.
  bool MayNotOverlap(const SceneObject& other) const;

  EnumDecorPlacementLayer layer_placement{};

 private:
  void OnFixedStep() override { collided_last_step_ = std::exchange(collided_this_step_, false); }
  void OnTriggerStay(Collider& other) override;

  bool collided_this_step_ = false;
  bool collided_last_step_ = false;
};

}  // namespace mochi
