// Buttons that do more than click: they hold a state, show a lock, or repeat while held.
#pragma once

#include "engine/ui/controls/button.h"
#include "ui/view.h"

namespace engine {
class Label;
}

namespace mochi {

class Checkbox : public Component {
 public:
  static void Describe(Description<Checkbox>& d);

  bool State() const { return state_; }
  void SetState(bool state);
  void Toggle() { SetState(!state_); }
  void SetLabel(std::string label);

  Link<Button> button;

 private:
  void OnCreate() override;

  Link<SceneObject> check_icon_;
  Link<Label> label_field_;
  bool state_ = false;
};

// Shows its child "icon" while it is interactable, and its child "lock" while it is not.
class LockableButton : public Button {
 public:
  void set_interactable(bool value) override;
  void Sync();

 private:
  void OnCreate() override;

  Link<SceneObject> icon_;
  Link<SceneObject> locked_;
};

// A button with the child "text_field" and a single handler.
class TextButton : public View {
 public:
  void SetText(std::string_view text) { SetChildText("text_field", text); }
  void SetHandler(Callback<> action);
};

// Acts in every fixed step in which the button beside it is held.
class RepeatingButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void OnPointerDown(const PointerEvent& event) override { is_ticking_ = true; }
  void OnPointerUp(const PointerEvent& event) override { is_ticking_ = false; }

  Callback<> on_tick;

 private:
  void OnEnable() override { is_ticking_ = false; }
  void OnFixedStep() override;

  bool is_ticking_ = false;
};

namespace ButtonExtensions {

Ref<Button> OnClick(const Ref<Button>& button, Callback<> callback);
// A later callback replaces this one.
Ref<Button> OnHoldDown(const Ref<Button>& button, Callback<> callback);

}  // namespace ButtonExtensions
}  // namespace mochi
