/*
 * Sizes the camera's view for the window and slides the camera off the board. OnCreate stores the
 * Camera and CameraSizeDirector that UpdateCameraAspect later relies on, so it subscribes to the
 * resize event last. GetTargetSize only computes a size from the field's profile and leaves the
 * camera as it is.
 */
#include "m3/flow/camera/game_camera.h"

#include "core/scene/components.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "m3/core/field/field_assistant.h"
#include "m3/core/field/field_profile.h"
#include "m3/core/settings/project_parameters.h"
#include "m3/flow/camera/field_area.h"
#include "m3/flow/hud/ui_assistant.h"
#include "m3/flow/start/camera_size_director.h"

namespace mochi {

REGISTER_COMPONENT(GameCamera);

void GameCamera::Describe(Description<GameCamera>& d) { d.Field("playing", &GameCamera::playing); }

void GameCamera::OnCreate() {
  main = this;
  cam_ = EnsureComponent<Camera>(object());
  size_director_ = GetComponent<CameraSizeDirector>();
  // The panels stand in the camera's world: a size kept from another shape of window would push them over the board.
  UIAssistant::onScreenResize.Subscribe(this, &GameCamera::UpdateCameraAspect);
}

void GameCamera::UpdateCameraAspect() { cam_->orthographic_size = size_director_->GetSizeForAspect(cam_->aspect()); }

float GameCamera::GetTargetSize() const {
  const Ref<FieldProfile> field = FieldAssistant::main->field_profile;
  const Vec2 board = Vec2(field->width, field->height) * ProjectParameters::main->slot_offset;
  const Vec2 half_view = board * FieldArea::screen_size / FieldArea::size / 2.0f;
  // An orthographic size is half the view's height, so the half width is divided by the aspect
  // first: a half view of 4 by 5 at aspect 0.5 needs max(8, 5) = 8.
  return std::max(half_view.x / Screen::aspect(), half_view.y);
}

Routine GameCamera::HideFieldRoutine() {
  const Vec3 start = owner().position();
  for (float t = 0; t < 0.5f && !is_destroyed();) {
    // The 0.05 starts the motion, since growth in proportion to t alone would stay at 0. t passes
    // 0.5 after roughly 0.4 seconds.
    t += Time::unscaled_delta() * (t + 0.05f) * 6;
    owner().set_position(Lerp(start, kParked, t));
    co_await NextFrame();
  }
}

}  // namespace mochi
