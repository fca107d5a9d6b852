// The HUD's small buttons. Each listens to the Button on its own object.
#pragma once

#include "ui/view.h"

namespace engine {
class Label;
}

namespace mochi {

class HudButton : public View {
 protected:
  void OnCreate() override { SetUpButton({this, &HudButton::OnClick}); }
  virtual void OnClick() = 0;
};

class DressButton : public HudButton {
  void OnClick() override;
};

// Opens the decor store.
class DecorButton : public HudButton {
  void OnClick() override;
};

class HomeButton : public HudButton {
  void OnClick() override;
};

class PhotoStudioButton : public HudButton {
  void OnClick() override;
};

class SettingsButton : public HudButton {
  void OnClick() override;
};

class SocialButton : public HudButton {
  void OnClick() override;
};

class ReportButton : public HudButton {
  void OnCreate() override;
  void OnClick() override;
};

// Opens the pet's window.
class MochiButton : public HudButton {
 public:
  static void Describe(Description<MochiButton>& d);

  // The mark outlasts the HUD, until the button is clicked. It is not saved.
  static void SetNotification(bool need_to_show) { show_ = need_to_show; }

 private:
  void OnStep() override { notification_->SetActive(show_); }
  void OnClick() override;

  Link<SceneObject> notification_;
  static inline bool show_ = false;
};

// A badge with a count, hidden at 0.
class NotificationButton : public Component {
 public:
  static void Describe(Description<NotificationButton>& d);

  void OnStep() override;

 private:
  virtual int32_t notifications_count() const = 0;

  Link<SceneObject> notification_;
  Link<Label> notification_text_;
  int32_t shown_count_ = -1;
};

class DressNotificationButton : public NotificationButton {
  int32_t notifications_count() const override;
};

class ShopNotificationButton : public NotificationButton {
  int32_t notifications_count() const override;
};

}  // namespace mochi
