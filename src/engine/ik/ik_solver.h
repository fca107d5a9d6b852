// The base of the solvers that bend a pose after the late steps. Look-at solvers run first, then full-body ones.
// They add to what they find, so an animator must write their bones in every frame.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace engine {

class IkSolver : public Component {
 public:
  static void Describe(Description<IkSolver>& d);

  void Update();

  float solver_weight = 1;
  // Both fire whatever the weight, as long as the solver is enabled.
  Event<> on_pre_update;
  Event<> on_post_update;

 protected:
  virtual void Solve() = 0;
};

}  // namespace engine
