// An overlay that fades in and out in fixed steps, stopping one step short of each end.
#pragma once

#include "core/prelude.h"

namespace engine {
class CanvasGroup;
}

namespace mochi {

class LoadingScreen : public Object {
 public:
  explicit LoadingScreen(std::string_view template_path);

  Routine TransitionIn(float time_in) { return Fade(0, 1, time_in); }
  Routine TransitionOut(float time_in) { return Fade(1, 0, time_in); }
  Routine TransitionOutAndDestroy(float time_in);
  // `call` runs between the two fades.
  Routine ShowAndDestroy(float time_in, Callback<> call);

 private:
  Routine Fade(float from, float to, float seconds);

  Ref<SceneObject> scene_object_;
  Ref<CanvasGroup> screen_;
};

}  // namespace mochi
