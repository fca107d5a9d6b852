// The states that are pushed on the room's camera for a while.
// A `lerp` is the share of the remaining way that is covered in each frame. A `fov` of 0 or less leaves it as it is.
#pragma once

#include "home/camera/in_room_camera.h"

namespace engine {
class Animator;
}

namespace mochi {

// Slides sideways until it faces the point, or meets a bound.
class FocusOnPointCameraInRoomCameraState : public InRoomBaseCameraFiniteState {
 public:
  static constexpr float TOLERANCE = 0.1f;

  // Ends when the room's camera is there.
  static Routine FocusOn(Vec3 point);

  FocusOnPointCameraInRoomCameraState(Vec3 target, float lerp, float fov) : target_(target), lerp_(lerp), fov_(fov) {}

  Event<> OnComplete;  // Only when it got there.

 private:
  void Start(InRoomCamera& camera) override;
  bool CheckIfDone(InRoomCamera& camera) override;

  Vec3 target_;
  float lerp_;
  float fov_;
};

// Until Done. It does not keep to the camera's bounds.
class FollowTransformCameraState : public InRoomBaseCameraFiniteState {
 public:
  static constexpr float FOV_SMOOTH_SECONDS = 0.35f;
  static constexpr float FOV_REACHED = 0.01f;
  static constexpr float CAMERA_SMOOTH_SPEED = 3;
  static constexpr float CAMERA_Y = 4.2f;
  static constexpr float CAMERA_Z = -15.5f;

  FollowTransformCameraState(const Ref<SceneObject>& target, float fov) : target_(target), fov_(fov) {}

 private:
  void Start(InRoomCamera& camera) override;
  bool CheckIfDone(InRoomCamera& camera) override;

  Link<SceneObject> target_;
  float fov_;
  float initial_fov_ = 0;
  float fov_smooth_time_passed_ = 0;
};

class MoveCameraToPointInRoomCameraState : public InRoomBaseCameraFiniteState {
 public:
  MoveCameraToPointInRoomCameraState(Vec3 target_pos, float duration_sec, float camera_fov)
      : target_pos_(target_pos), duration_sec_(duration_sec), camera_fov_(camera_fov) {}

 private:
  void Start(InRoomCamera& camera) override;
  bool CheckIfDone(InRoomCamera& camera) override;

  Vec3 target_pos_;
  float duration_sec_;
  float camera_fov_;
  Vec3 start_position_ = kZero;
  float time_ = 0;
};

// Frames the current pet, until Done or until its view is gone.
class PetCloseUpInRoomCameraState : public InRoomBaseCameraFiniteState {
 public:
  // Along the camera's own axes, from the pet plus the offset.
  float y = 0.9f;
  float z = -18;
  Vec3 offset = kZero;
  float lerp = 0.1f;
  float fov = 10;

 private:
  void Start(InRoomCamera& camera) override;
  bool CheckIfDone(InRoomCamera& camera) override;
  Vec3 FramingPoint(const SceneObject& rig) const;

  Link<SceneObject> target_;
  Vec3 current_position_ = kZero;
};

// Until the animation reaches its state "Done".
class PlayAnimationCameraState : public InRoomCameraFiniteState {
 public:
  PlayAnimationCameraState(std::string controller_path, std::string animation_name)
      : controller_path_(std::move(controller_path)), animation_name_(std::move(animation_name)) {}

 private:
  void Start(InRoomCamera& camera) override;
  void Update(InRoomCamera& camera) override;
  void OnDone() override;

  std::string controller_path_;
  std::string animation_name_;
  Link<Animator> animator_;
};

// Keeps up with a carried decor, until Done.
class RoomDesignCameraState : public InRoomBaseCameraFiniteState {
 public:
  RoomDesignCameraState(const Ref<SceneObject>& target, float lerp) : target_(target), lerp_(lerp) {}

 private:
  bool CheckIfDone(InRoomCamera& camera) override;

  Link<SceneObject> target_;
  float lerp_;
};

}  // namespace mochi
