/*
 * Clicks, locks and holds are turned into state on neighbouring or child objects. Checkbox and
 * LockableButton keep a flag and mirror it in the active state of their icons, while
 * RepeatingButton sets a flag on pointer events and acts on it in the fixed step.
 */
#include "ui/widgets/buttons.h"

#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "engine/ui/text/label.h"

namespace mochi {

REGISTER_COMPONENT(Checkbox);
REGISTER_COMPONENT(LockableButton);
REGISTER_COMPONENT(TextButton);
REGISTER_COMPONENT(RepeatingButton);

void Checkbox::Describe(Description<Checkbox>& d) {
  d.Field("check_icon", &Checkbox::check_icon_).Required();
  d.Field("label_field", &Checkbox::label_field_).Required();
  d.Field("button", &Checkbox::button).Required();
  d.Field("state", &Checkbox::state_);
}

void Checkbox::OnCreate() {
  button->on_click.Subscribe(this, &Checkbox::Toggle);
  // Applies the described state to the icon, which otherwise would not match it until the first
  // click.
  SetState(state_);
}

void Checkbox::SetState(bool state) {
  state_ = state;
  check_icon_->SetActive(state);
}

void Checkbox::SetLabel(std::string label) { label_field_->set_text(std::move(label)); }

void LockableButton::OnCreate() {
  Button::OnCreate();
  icon_ = GetChild(object(), "icon");
  locked_ = GetChild(object(), "lock");
  Sync();
}

void LockableButton::set_interactable(bool value) {
  if (value == interactable()) return;
  Button::set_interactable(value);
  if (icon_) Sync();  // A template sets it before the children are known.
}

void LockableButton::Sync() {
  icon_->SetActive(interactable());
  locked_->SetActive(!interactable());
}

void TextButton::SetHandler(Callback<> action) {
  const Ref<Button> button = EnsureComponent<Button>(object());
  // Drops whatever was subscribed to the click before, so calling this again replaces the action
  // instead of adding a second one.
  button->on_click.Clear();
  button->on_click.Subscribe(std::move(action));
}

void RepeatingButton::OnFixedStep() {
  // Interactability is checked in each step, so a button disabled while held stops repeating at
  // once, and resumes if it is enabled before the release.
  if (is_ticking_ && GetComponent<Button>()->interactable()) on_tick();
}

Ref<Button> ButtonExtensions::OnClick(const Ref<Button>& button, Callback<> callback) {
  button->on_click.Subscribe(std::move(callback));
  return button;
}

Ref<Button> ButtonExtensions::OnHoldDown(const Ref<Button>& button, Callback<> callback) {
  button->owner().GetOrAddComponent<RepeatingButton>()->on_tick = std::move(callback);
  return button;
}

}  // namespace mochi
