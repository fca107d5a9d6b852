// The room camera at rest: one finger drags it, and two fingers or the wheel zoom it.
#pragma once

#include "home/camera/in_room_camera.h"
#include "ui/input/gestures.h"

namespace mochi {

class DragAroundInRoomCameraState : public InRoomCameraState {
 public:
  static constexpr float CAMERA_Y_ON_ZOOM_OUT = 4.5f;
  static constexpr float CAMERA_MIN_Y_ON_ZOOM_IN = 3;
  static constexpr float CAMERA_MAX_Y_ON_ZOOM_IN = 8;
  static constexpr float CAMERA_Z = -15.5f;
  static constexpr float CAMERA_ROTATION_X = 8.6f;
  static constexpr float CAMERA_SMOOTH_SPEED = 3;
  static constexpr float FOV_SMOOTH_SECONDS = 0.6f;
  static constexpr float DEFAULT_FOV = 35;
  static constexpr float MIN_FOV = 15;
  static constexpr float MAX_FOV = 40;

  void Start(InRoomCamera& camera) override;
  void Update(InRoomCamera& camera) override;

  // It stays true after a drag past a bound, which the camera never catches up with.
  bool IsCameraDragging() const { return is_in_drag_ || !is_camera_standing_; }

 private:
  void Follow(SceneObject& rig, CameraRange x_range);
  void Drag(const Camera& cam);
  void Zoom(Camera& cam);

  Vec3 camera_position_backup_ = kZero;  // Where the drag wants it, bounds aside.
  Vec3 origin_ = kZero;                  // The point that was under the finger when the drag began.
  bool is_in_drag_ = false;
  bool is_camera_standing_ = false;

  PinchZoom pinch_zoom_;
  float current_fov_target_ = DEFAULT_FOV;
  float start_smooth_fov_ = 0;
  float fov_smooth_time_ = 0;
};

}  // namespace mochi
