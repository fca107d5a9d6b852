// Reshuffles the board. It needs no aiming, so it lives on its button.
#pragma once

#include "core/prelude.h"

namespace mochi {

class BoosterShake : public Component {
 public:
  static inline bool busy = false;

  static void Describe(Description<BoosterShake>& d);

  // Ignored while a shake runs.
  void BoosterActivate();

 private:
  Routine Shaker();
};

}  // namespace mochi
