// The curtain behind which one screen is swapped for another. Each serves one change.
#pragma once

#include "config/game_enums.h"
#include "core/prelude.h"

namespace mochi {

class SwitchScreen;

class ScreenSwitching : public Object {
 public:
  static std::string_view GetScreenTemplatePath(EnumSwitchScreenType screen_type);

  ScreenSwitching(const Ref<SceneObject>& parent, EnumSwitchScreenType screen_type);

  // Until it covers the screen. Every kind but LOGO shows a hint: the config of that name, or else any.
  Routine Show(std::string hint_image_name = "");
  // Until it is gone. Harmless the second time.
  Routine Hide();

  Event<> on_show;
  Event<> on_hide;

 private:
  EnumSwitchScreenType screen_type_;
  Link<SwitchScreen> switch_screen_;
};

}  // namespace mochi
