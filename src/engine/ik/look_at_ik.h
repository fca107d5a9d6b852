// Turns a spine, a head and eyes towards a target. In the template's pose they all look along this object's z axis.
#pragma once

#include <vector>

#include "engine/ik/ik_solver.h"

namespace engine {

class LookAtIk : public IkSolver {
 public:
  static void Describe(Description<LookAtIk>& d);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  Link<SceneObject> target;
  // How much of the way each part turns.
  float bodyWeight = 0;
  float headWeight = 1;
  float eyesWeight = 1;
  // How stiff each is: at 0 it may turn right round, and at 1 not at all.
  float clampWeight = 0.5f;
  float clampWeightHead = 0.5f;
  float clampWeightEyes = 0.5f;

 private:
  struct Gaze {
    Link<SceneObject> bone;
    Vec3 axis;  // In the bone's own space.
  };

  void Solve() override;
  void Turn(const Gaze& gaze, float weight, float stiffness) const;

  std::vector<Link<SceneObject>> spine_bones_;
  Link<SceneObject> head_bone_;
  std::vector<Link<SceneObject>> eye_bones_;
  float eye_reach_ = 1;  // The share of their turn that the eyes show.

  std::vector<Gaze> spine_;
  Gaze head_;
  std::vector<Gaze> eyes_;
};

}  // namespace engine
