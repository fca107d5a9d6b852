// A control that is clicked.
#pragma once

#include "engine/ui/controls/control.h"

namespace engine {

class Button : public Control, public IPointerClickHandler {
 public:
  static void Describe(Description<Button>& d);

  // Calls the methods that the template names, then fires on_click; whether or not the button is usable.
  void Invoke();

  void OnPointerClick(const PointerEvent& event) override;

  Event<> on_click;

 private:
  std::vector<MethodCall> calls_;
};

}  // namespace engine
