// Shifts a four-legged body and its head, and then bends each leg so that its foot stays on its target.
#pragma once

#include <array>

#include "engine/ik/ik_solver.h"

namespace engine {

struct IkEffector {
  static void Describe(Description<IkEffector>& d);

  Link<SceneObject> bone;  // A limb's is its last; the two above it bend.
  Link<SceneObject> target;
  float position_weight = 0;
  float rotation_weight = 0;
  Vec3 position_offset = kZero;  // In the world, for the next solve alone.
};

class FullBodyIk : public IkSolver {
 public:
  enum Limb { kLeftHand, kRightHand, kLeftFoot, kRightFoot, kLimbCount };

  static void Describe(Description<FullBodyIk>& d);

  void OnEnable() override;
  void OnDisable() override;

  IkEffector body;
  std::array<IkEffector, kLimbCount> limbs;
  std::array<Vec3, kLimbCount> limb_root_offsets{};  // Of the shoulders and thighs, as `position_offset`.

 private:
  void Solve() override;
  void Reach(const IkEffector& limb, Vec3 goal) const;
};

// Draws the head towards this object's pose, as far as the clamps allow, and leans the spine after it.
class HeadEffector : public Component {
 public:
  static void Describe(Description<HeadEffector>& d);

  void OnEnable() override;
  void OnDisable() override;

  float position_weight = 0;
  float rotation_weight = 0;
  float ccd_weight = 0;  // How much the spine helps.
  // From 0, free, to 1, stiff: the first limits the shift, and the second the turn.
  float body_clamp_weight = 0.5f;
  float head_clamp_weight = 0.5f;

 private:
  void Pull();

  Link<FullBodyIk> ik_;
  Link<SceneObject> head_;
  Link<SceneObject> spine_;
  float reach_ = 0.5f;  // The largest shift.
};

}  // namespace engine
