// Reveals the HUD part by part while the tutorial runs.
#pragma once

#include "core/prelude.h"

namespace mochi {

enum class EnumTutorialHudState : int32_t;

// Lies beside the InRoomHUD.
class HudStateApplier : public Component {
 public:
  // Applies the tutorial's state, now and whenever it changes.
  void Init();
  void Deinit();
  // Throws on an unlisted state.
  void ApplyState(EnumTutorialHudState state);
};

}  // namespace mochi
