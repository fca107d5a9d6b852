// The tutorial's one pointing arrow. It is reached as `G::windows->GetArrowManager()`.
#pragma once

#include "core/prelude.h"

namespace engine {
class RectTransform;
}

namespace mochi {

class TutorialArrowManager : public Component {
 public:
  struct ArrowHandler {
    void Dispose() const {
      if (manager) manager->HideArrow();
    }

    Link<TutorialArrowManager> manager;
  };

  static void Describe(Description<TutorialArrowManager>& d);

  // Its tip is at `pos` from the target's centre. At angle 0 it points to the right.
  ArrowHandler SetArrow(const Ref<RectTransform>& target, Vec2 pos, float angle);
  void HideArrow();
  // What the arrow points at while it is shown; unset when it is hidden.
  Ref<RectTransform> target() const;

 private:
  Link<SceneObject> hud_container_;
  Ref<Template> pf_arrow_;
  Link<SceneObject> arrow_;  // It dies with the target that it was left on.
};

}  // namespace mochi
