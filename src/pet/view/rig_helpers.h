// Two components that ride on the pet's template: one for its shadow, and one for the events of its clips.
#pragma once

#include "core/semaphore.h"
#include "pet/rig/head.h"

namespace engine {
class Renderer;
}

namespace mochi {

class PetIk;

// Keeps the blob on the floor under the body, and hides it while the pet is up on something.
class ShadowTransformCorrector : public Component {
 public:
  static void Describe(Description<ShadowTransformCorrector>& d);

  void OnStart() override;
  void OnLateStep() override;

 private:
  Link<SceneObject> root_bone_;
  Link<Renderer> renderer_;
  float y_pos_ = 0.03f;
  float y_threshold_ = 0.2f;
  bool fix_xz_rotation_ = false;
  Vec3 delta_ = kZero;
};

class AnimationEventsReceiver : public Component {
 public:
  static void Describe(Description<AnimationEventsReceiver>& d);

  // With 0 they fade out both solvers, the look-at one or the full-body one; with 1 they bring them back.
  void IK(float weight);
  void ML(float weight);
  void FB(float weight);

 private:
  void Switch(std::string_view event, float weight, SemaphoreCapture& capture, SemaphoreCapture (PetIk::*disable)());
  void TellHead(EnumHeadAnimationEvent event, const std::string& param);

  SemaphoreCapture ik_capture_, ml_capture_, fb_capture_;
  Link<PetIk> pet_ik_;  // The view's, found on the first event that needs it.
};

}  // namespace mochi
