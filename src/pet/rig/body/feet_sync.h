// Puts the IK targets of the paws where the clips have the paws, before the solvers move the body above them.
#pragma once

#include "core/prelude.h"

namespace engine {
class IkSolver;
}

namespace mochi {

class FeetSyncItem : public Component {
 public:
  static void Describe(Description<FeetSyncItem>& d);

  void Sync();

  bool use = true;
  Link<SceneObject> source;
  // With a target, `ratio` leads away from the source to a pose that faces it, turned by `rot`.
  Link<SceneObject> target;
  float ratio = 1;
  Vec3 rot = kZero;
};

class FeetSync : public Component {
 public:
  // The paws in the solver's order, and then the belly.
  static constexpr std::string_view kTargets[] = {"SL", "SR", "RSL", "RSR", "AB"};

  void SyncFeet();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Link<IkSolver> hooked_;
  std::vector<Link<FeetSyncItem>> items_;
};

}  // namespace mochi
