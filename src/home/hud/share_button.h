// Takes a picture of the room for sharing, and tells its owner when the share window comes and goes.
#pragma once

#include "home/hud/hud_buttons.h"

namespace mochi {

class IShareManager;

class ShareButton : public HudButton {
 public:
  // The first fires only while the button is active, the second only while it is not: so an owner that hides for the
  // share window hears when to come back.
  Event<> OnShowShareWindow;
  Event<> OnHideShareWindow;

 private:
  void OnCreate() override;
  void OnClick() override;
  virtual bool need_show_hud() const { return false; }

  void RelayShow();
  void RelayHide();

  Ref<IShareManager> share_manager_;
};

class ShareButtonInPetWindow : public ShareButton {
  bool need_show_hud() const override { return true; }
};

}  // namespace mochi
