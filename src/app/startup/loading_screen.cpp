/*
 * Makes an overlay from a template and fades it through the alpha of a CanvasGroup found in it.
 * The routines wait for one another, so the scene object is destroyed only after the fade out has
 * run.
 */
#include "app/startup/loading_screen.h"

#include "engine/ui/canvas_group.h"
#include "ui/object_templates.h"

namespace mochi {

LoadingScreen::LoadingScreen(std::string_view template_path)
    : scene_object_(ObjectTemplates::New(template_path)),
      screen_(scene_object_->GetComponentInChildren<CanvasGroup>()) {}

Routine LoadingScreen::TransitionOutAndDestroy(float time_in) {
  co_await TransitionOut(time_in);
  scene_object_->Destroy();
}

Routine LoadingScreen::ShowAndDestroy(float time_in, Callback<> call) {
  co_await TransitionIn(time_in);
  call();
  co_await TransitionOutAndDestroy(time_in);
}

Routine LoadingScreen::Fade(float from, float to, float seconds) {
  // When `seconds` is 0 or less the loop does not run, and the alpha stays as it was.
  for (float t = 0; t < seconds; t += Time::kFixedStep) {
    screen_->alpha = Lerp(from, to, t / seconds);
    co_await WaitFixedStep();
  }
}

}  // namespace mochi
