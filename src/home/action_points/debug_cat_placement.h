// A developer's aid, added beside a landing point: a press on its marker sends the pet there next.
#pragma once

#include "core/prelude.h"
#include "engine/input/pointer_event.h"

namespace engine {
class BoxCollider;
}

namespace mochi {

class PetActionPoint;

class DebugCatPlacement : public Component, public IPointerDownHandler {
 public:
  int choose_anim = -1;  // The index of the trigger set that was picked last.

 private:
  void OnEnable() override;
  void OnDisable() override;
  // Pauses the game until one of the point's trigger sets is picked.
  void OnPointerDown(const PointerEvent& event) override;
  void Choose(int index);

  Link<PetActionPoint> cat_pl_;
  Link<BoxCollider> collider_;
  Link<SceneObject> render_;
  Link<SceneObject> canvas_anim_;
};

}  // namespace mochi
