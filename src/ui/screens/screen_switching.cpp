/*
 * Carries one curtain from creation to destruction. The constructor builds the view under the
 * parent from the template of its kind. Show announces itself, sets the hint and waits for the
 * animation; Hide waits for the reverse one, destroys the object and only then fires on_hide. Show
 * needs the view, so it has to come before Hide.
 */
#include "ui/screens/screen_switching.h"

#include "core/scene/components.h"
#include "ui/object_templates.h"
#include "ui/screens/switch_screen.h"

namespace mochi {

std::string_view ScreenSwitching::GetScreenTemplatePath(EnumSwitchScreenType screen_type) {
  switch (screen_type) {
    case EnumSwitchScreenType::M3_WIN: return "screen/switch_screen/switch_screen_win";
    case EnumSwitchScreenType::M3_LOSS: return "screen/switch_screen/switch_screen_loss";
    // LOGO and HARD_LEVEL are among the kinds that share this template.
    default: return "screen/switch_screen/switch_screen";
  }
}

ScreenSwitching::ScreenSwitching(const Ref<SceneObject>& parent, EnumSwitchScreenType screen_type)
    : screen_type_(screen_type),
      switch_screen_(EnsureComponent<SwitchScreen>(ObjectTemplates::New(GetScreenTemplatePath(screen_type), parent))) {}

Routine ScreenSwitching::Show(std::string hint_image_name) {
  on_show.Fire();
  switch_screen_->WithImageHint(screen_type_ != EnumSwitchScreenType::LOGO, hint_image_name);
  co_await switch_screen_->Show(screen_type_);
}

Routine ScreenSwitching::Hide() {
  // The field is emptied before the first wait, so a second Hide, even during the animation,
  // returns at once and on_hide fires once.
  const Ref<SwitchScreen> curtain = std::exchange(switch_screen_, nullptr);
  if (!curtain) co_return;
  co_await curtain->Hide();
  curtain->object()->Destroy();
  on_hide.Fire();
}

}  // namespace mochi
