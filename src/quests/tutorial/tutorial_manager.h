// The tutorial, and what it keeps from the player until its time has come.
#pragma once

#include "core/prelude.h"

namespace mochi {

class TutorialManager : public Object {
 public:
  static constexpr int max_tracking_level = 33;

  // Reports the first start of each early level.
  static void SendM3Analytics(int level);

  // Kept on the saved blackboard. Setting it asks for no save.
  bool is_m3_rainbow_disabled() const;
  void set_is_m3_rainbow_disabled(bool disabled);

  // Not saved.
  bool m3_hints_disabled = false;
  bool m3_disable_booster_off_on_tap = false;
};

}  // namespace mochi
