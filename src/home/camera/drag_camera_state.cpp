/*
 * Lets the player drag and zoom the room. Drag turns the finger into a wanted position, Follow
 * eases the rig towards it within the bounds, and Zoom turns the pinch into a field of view.
 * Follow runs first, so it works with the wanted position and zoom of the frame before.
 */
#include "home/camera/drag_camera_state.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "ui/input/mouse.h"

namespace mochi {

void DragAroundInRoomCameraState::Start(InRoomCamera& camera) {
  Camera& cam = *camera.engine_camera();
  current_fov_target_ = DEFAULT_FOV;
  start_smooth_fov_ = cam.field_of_view;
  fov_smooth_time_ = 0;  // Or the view would jump to its zoom, and a photo taken then would not show what was seen.
  cam.owner().set_local_euler({CAMERA_ROTATION_X, 0, 0});
  camera_position_backup_ = origin_ = Vec3(Vec2(camera.owner().position()), CAMERA_Z);
  is_in_drag_ = true;
}

void DragAroundInRoomCameraState::Update(InRoomCamera& camera) {
  Follow(camera.owner(), camera.x_range());
  Drag(*camera.engine_camera());
  Zoom(*camera.engine_camera());
}

void DragAroundInRoomCameraState::Follow(SceneObject& rig, CameraRange x_range) {
  Vec3 goal = camera_position_backup_;
  is_camera_standing_ = Approximately(rig.position(), goal);
  goal.x = x_range.Clamp(goal.x);
  // Zooming in widens the range of heights: at zoom 0 it is 4.5 alone, at 0.5 it is 3.75 to 6.25,
  // at 1 it is 3 to 8.
  goal.y = Clamp(goal.y, Lerp(CAMERA_Y_ON_ZOOM_OUT, CAMERA_MIN_Y_ON_ZOOM_IN, pinch_zoom_.zoom),
                 Lerp(CAMERA_Y_ON_ZOOM_OUT, CAMERA_MAX_Y_ON_ZOOM_IN, pinch_zoom_.zoom));
  rig.set_position(EaseTowards(rig.position(), goal, CAMERA_SMOOTH_SPEED * Time::delta()));
}

void DragAroundInRoomCameraState::Drag(const Camera& cam) {
  // A second finger ends the drag, so the next one takes a fresh origin instead of jumping.
  if (!Mouse::IsDown() || Input::touches().size() >= 2) {
    is_in_drag_ = false;
    return;
  }
  const Vec2 grabbed = Mouse::GetWorldPositionOnPlane(Input::pointer_position(), cam.near_clip);
  if (!is_in_drag_ && Mouse::CanDragNow()) {
    is_in_drag_ = true;
    origin_ = Vec3(grabbed, CAMERA_Z);
  }
  // With the origin at x 2, the camera at 0 and the finger over 1, the goal is 2 + (0 - 1) = 1.
  if (is_in_drag_) camera_position_backup_ = origin_ + Vec3(Vec2(cam.owner().position()) - grabbed, 0);
}

void DragAroundInRoomCameraState::Zoom(Camera& cam) {
  pinch_zoom_.Update();
  const float target = Lerp(MAX_FOV, MIN_FOV, pinch_zoom_.zoom);
  // A new target restarts the smoothing from the present view. Zoom 0.2 gives 40 - 25 * 0.2 = 35.
  if (std::abs(target - current_fov_target_) >= 0.01f) {
    current_fov_target_ = target;
    start_smooth_fov_ = cam.field_of_view;
    fov_smooth_time_ = 0;
  }
  fov_smooth_time_ += Time::delta();
  cam.field_of_view = Lerp(start_smooth_fov_, target, fov_smooth_time_ / FOV_SMOOTH_SECONDS);
}

}  // namespace mochi
