/*
 * Switches between two sets of objects, and tells listeners when the state changes. Clicks go
 * through set_on, which also settles the group, while SetWithoutNotice changes only this toggle
 * and what it shows.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/reflect/describe.h"

namespace engine {

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

void Toggle::Describe(Description<Toggle>& d) {
  d.Extends<Control>();
  d.Field("is_on", &Toggle::on_);
  d.Field("when_on", &Toggle::shown_when_on_);
  d.Field("when_off", &Toggle::shown_when_off_);
  d.Field("on_change", &Toggle::calls_);
}

void Toggle::set_on(bool on) {
  if (on == on_) return;
  if (const Ref<ToggleGroup> group = GetComponentInParent<ToggleGroup>(Inactive::Include); group && on) {
    // The others go off first, so their listeners hear false before ours hear true. This toggle is
    // in the list too, but is still off and returns at once.
    for (const Ref<Toggle>& other : group->GetComponentsInChildren<Toggle>(Inactive::Include)) other->set_on(false);
  }
  SetWithoutNotice(on);
  for (const MethodCall& call : calls_) call(on ? 1 : 0);
  on_change.Fire(on);
}

void Toggle::SetWithoutNotice(bool on) {
  on_ = on;
  ShowState();
}

void Toggle::OnCreate() {
  Control::OnCreate();
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  // In a group this asks for on even when it is on already, which set_on ignores.
  if (IsUsable()) set_on(!on_ || GetComponentInParent<ToggleGroup>());
}

void Toggle::ShowState() {
  for (const Link<SceneObject>& part : shown_when_on_) part->SetActive(on_);
  for (const Link<SceneObject>& part : shown_when_off_) part->SetActive(!on_);
}

}  // namespace engine
