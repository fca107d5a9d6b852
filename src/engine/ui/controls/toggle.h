// A control that is on or off. Under a ToggleGroup, it is a tab or a radio button.
#pragma once

#include "engine/ui/controls/control.h"

namespace engine {

class Toggle : public Control, public IPointerClickHandler {
 public:
  static void Describe(Description<Toggle>& d);

  bool is_on() const { return on_; }
  // Fires on_change when that is a change.
  void set_on(bool on);
  void SetWithoutNotice(bool on);

  void OnCreate() override;
  void OnPointerClick(const PointerEvent& event) override;

  Event<bool> on_change;

 private:
  void ShowState();

  bool on_ = false;
  std::vector<Link<SceneObject>> shown_when_on_;
  std::vector<Link<SceneObject>> shown_when_off_;
  std::vector<MethodCall> calls_;
};

// Keeps at most one of the toggles below it on, and does not let a click turn that one off.
class ToggleGroup : public Component {};

}  // namespace engine
