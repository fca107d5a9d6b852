// The tutorial, and what it keeps from the player until its time has come.
#pragma once

#include "core/prelude.h"

namespace mochi {

class TutorialManager : public Object {
 public:
  // Kept on the saved blackboard. Setting it asks for no save.
  bool is_m3_rainbow_disabled() const;
  void set_is_m3_rainbow_disabled(bool disabled);

  bool m3_hints_disabled = false;  // Not saved.
};

}  // namespace mochi
