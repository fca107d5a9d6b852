// The board's camera, which slides away when a level ends.
#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
}

namespace mochi {

class CameraSizeDirector;

class GameCamera : public Component {
 public:
  static constexpr Vec3 kParked{0, 10, -10};  // From here the board is out of sight.
  [[clang::no_destroy]] static inline Link<GameCamera> main;

  static void Describe(Description<GameCamera>& d);

  Ref<Camera> cam() const { return cam_; }
  // Once for each session: the size does not follow the window.
  void UpdateCameraAspect();
  // The size at which the board would just fit the FieldArea.
  float GetTargetSize() const;

  // The board needs no entrance: the camera is put over it behind the curtain.
  void ShowField() {}
  void HideField() { StartRoutine(HideFieldRoutine()); }
  // Speeds up towards kParked in real time, and stops just past halfway.
  Routine HideFieldRoutine();

  bool playing = false;  // Whether quitting slides the board away first.

 private:
  void OnCreate() override;

  Link<Camera> cam_;
  Link<CameraSizeDirector> size_director_;
};

}  // namespace mochi
