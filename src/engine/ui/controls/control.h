// The base of what the player operates. A disabled control ignores the pointer and looks as ever, and the event goes on
// to its parents; one that is not interactable swallows the press and is greyed out.
#pragma once

#include "engine/base/event.h"
#include "engine/input/pointer_event.h"
#include "engine/reflect/messages.h"
#include "engine/ui/graphics/graphic.h"

namespace engine {

class Control : public Element, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static void Describe(Description<Control>& d);

  bool interactable() const { return interactable_; }
  virtual void set_interactable(bool interactable) { interactable_ = interactable; }
  // Enabled and interactable, and in no canvas group that is not.
  bool IsUsable() const;
  bool is_pressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDisable() override;

  void Affect(Look& look) const override;
  // With no graphic of its own, its whole rectangle is hit.
  bool IsHit(Vec2 local_point) const override;

  float dip = 0.07f;      // How much smaller it looks when pressed.
  bool greys_out = true;  // When it is not interactable.
  // The graphic that stands for it. The whole control dips and greys out, whichever this is.
  Link<Graphic> target_graphic;

 private:
  float PressDepth() const;
  void SetPressed(bool pressed);

  bool interactable_ = true;
  bool pressed_ = false;
  float depth_at_change_ = 0;
  double changed_at_ = 0;
};

}  // namespace engine
