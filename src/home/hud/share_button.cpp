/*
 * Asks the share manager for a picture of the room on a click, and passes the manager's show and
 * hide events on to the button's own listeners.
 */
#include "home/hud/share_button.h"

#include "analytics/share/share_manager.h"
#include "app/engine.h"
#include "app/g.h"
#include "home/screen/in_room_screen.h"
#include "ui/sound/audio_assistant.h"

namespace mochi {

REGISTER_COMPONENT(ShareButton);
REGISTER_COMPONENT(ShareButtonInPetWindow);

void ShareButton::OnCreate() {
  // The base method connects the click, so leaving it out would make the button dead.
  HudButton::OnCreate();
  share_manager_ = G::engine->share_manager;
  share_manager_->OnShowShareWindow.Subscribe(this, &ShareButton::RelayShow);
  share_manager_->OnHideShareWindow.Subscribe(this, &ShareButton::RelayHide);
}

void ShareButton::OnClick() {
  // This needs a current room screen, whose photo camera takes the picture.
  share_manager_->TakeScreenshotFromRoom(InRoomScreen::Current()->GetPhotoCamera(), need_show_hud());
}

void ShareButton::RelayShow() {
  if (!is_active_and_enabled()) return;
  OnShowShareWindow.Fire();
  AudioAssistant::TryShot("camera_shot");
}

void ShareButton::RelayHide() {
  if (!is_active_and_enabled()) OnHideShareWindow.Fire();
}

}  // namespace mochi
