// The tutorial's one pointing arrow. It is reached as `G::windows->GetArrowManager()`.
#pragma once

#include "core/prelude.h"
#include "engine/math/shapes.h"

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

  // Its tip is at `pos` from the target's centre, and at angle 0 it points to the right. Both are what the caller
  // would like: the tip is kept over the target or what the target holds (a control of its panel, a row of its
  // list), and the arrow turns to another side where this one leaves the window.
  ArrowHandler SetArrow(const Ref<RectTransform>& target, Vec2 pos, float angle);
  void HideArrow();
  // What the arrow points at while it is shown; unset when it is hidden.
  Ref<RectTransform> target() const;
  // Where its tip is and the box that its body takes, in pixels, while it is shown.
  Vec2 tip_on_screen() const;
  Rect body_on_screen() const;
  // The box of the target and of all that it shows inside it, but the arrow, in pixels.
  Rect footprint_on_screen() const;

  void OnLateStep() override;

 private:
  void Place();
  // The same box, in the target's own units.
  Rect Footprint() const;
  template <class Each>
  void ForEachShown(const Each& each) const;

  Link<SceneObject> hud_container_;
  Ref<Template> pf_arrow_;
  Link<SceneObject> arrow_;  // It dies with the target that it was left on.
  Vec2 pos_{0};
  float angle_ = 0;
  // What it was placed for: it is placed again when the target moves or the window changes size.
  Rect placed_for_{};
  Vec2 placed_in_{0};
};

}  // namespace mochi
