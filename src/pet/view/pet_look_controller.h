// Chooses what a pet looks at: what it was told to watch, decor that it noticed, the camera, or the player's finger.
#pragma once

#include "core/semaphore.h"
#include "pet/rig/gaze/pet_look.h"

namespace mochi {

class PetViewBase;

class PetLookController : public Object {
 public:
  static constexpr float MAX_TARGET_DISTANCE = 50;
  static constexpr float ALLOWED_TARGET_DIRECTION_ANGLE = 110;
  static constexpr float TRACKING_DURATION_MIN = 0.5f;
  static constexpr float TRACKING_DURATION_MAX = 1.5f;

  explicit PetLookController(Link<PetViewBase> pet_view);

  void SetLookTo(Link<SceneObject> transform, float seconds) { direct_target_ = {std::move(transform), seconds}; }
  // While it is held, the pet follows only the finger.
  [[nodiscard]] SemaphoreCapture DisableObjectTracking() { return SemaphoreCapture(disable_object_tracking_); }
  bool tracks_objects() const { return disable_object_tracking_.IsReleased(); }
  void Update(float dt);

 private:
  struct Watched {
    void Tick(float dt);

    Link<SceneObject> transform;
    float tracking_duration = 0;
  };

  Vec3 ChoosePoint();
  bool CanTrack(const Ref<SceneObject>& subject) const;
  bool IsPetCloserThan(const SceneObject& subject, float distance) const;
  // Beyond the angle from where the pet faces: it looks round at what it does not face.
  bool IsInPetView(const SceneObject& subject, float angle) const;
  Ref<SceneObject> GetLookTargetTransform() const;
  Ref<SceneObject> FindObjectForWatch() const;

  Link<PetViewBase> pet_view_;
  Ref<look::LookTarget> look_target_ = New<look::LookTarget>();
  Ref<LookAtUserScreenTouch> look_at_user_screen_touch_;
  Watched direct_target_;
  Watched random_target_;
  Semaphore disable_object_tracking_;
};

}  // namespace mochi
