/*
 * Places a shadow object by a bone and turns events from animation clips into calls on the pet's
 * IK and head. The shadow's offset is measured once at start, and the late step then rebuilds its
 * position from the bone. Clip events reach the receiver by name: the weight ones each hold or
 * release a capture from PetIk, and the rest go to a receiver looked up below the parent object.
 */
#include "pet/view/rig_helpers.h"

#include "core/scene/animation_helpers.h"
#include "engine/render/renderer.h"
#include "pet/rig/gaze/pet_ik.h"
#include "pet/view/pet_view.h"

namespace mochi {

REGISTER_COMPONENT(ShadowTransformCorrector);
REGISTER_COMPONENT(AnimationEventsReceiver);

void ShadowTransformCorrector::Describe(Description<ShadowTransformCorrector>& d) {
  using Self = ShadowTransformCorrector;
  d.Field("root_bone", &Self::root_bone_);
  d.Field("renderer", &Self::renderer_);
  d.Field("y_pos", &Self::y_pos_);
  d.Field("y_threshold", &Self::y_threshold_);
  d.Field("fix_xz_rotation", &Self::fix_xz_rotation_);
}

void ShadowTransformCorrector::OnStart() {
  // The mask drops the height difference, so a bone well above the shadow adds nothing vertical.
  if (root_bone_) delta_ = (root_bone_->position() - owner().position()) * Vec3(1, 0, 1);
}

void ShadowTransformCorrector::OnLateStep() {
  if (!root_bone_ || !renderer_) return;
  SceneObject& shadow = owner();
  shadow.set_position({root_bone_->position().x, y_pos_, root_bone_->position().z});
  shadow.set_local_position(shadow.local_position() + delta_);
  if (fix_xz_rotation_) shadow.set_euler({0, root_bone_->euler().y, 0});
  // With the default threshold of 0.2, a parent at height 0.1 shows the shadow and one at exactly
  // 0.2 hides it.
  renderer_->set_enabled(shadow.parent()->position().y < y_threshold_);
}

void AnimationEventsReceiver::Describe(Description<AnimationEventsReceiver>& d) {
  using Self = AnimationEventsReceiver;
  const auto to_head = [](EnumHeadAnimationEvent event) {
    return [event](Self& self, const std::string& param) { self.TellHead(event, param); };
  };
  d.Method("IK", &Self::IK);
  d.Method("ML", &Self::ML);
  d.Method("FB", &Self::FB);
  d.Method("AnimationEventListener", to_head(EnumHeadAnimationEvent::CORRECTION));
  d.Method("AnimationEventListenerRotate", to_head(EnumHeadAnimationEvent::ROTATE));
  d.Method("AnimationDont_touch_me_jump_back", to_head(EnumHeadAnimationEvent::JUMP_BACK));
}

void AnimationEventsReceiver::IK(float weight) { Switch("IK", weight, ik_capture_, &PetIk::Disable); }
void AnimationEventsReceiver::ML(float weight) { Switch("ML", weight, ml_capture_, &PetIk::DisableLookAtIk); }
void AnimationEventsReceiver::FB(float weight) { Switch("FB", weight, fb_capture_, &PetIk::DisableFullBodyIk); }

// Each event has its own capture, so ML with 1 releases nothing that IK with 0 holds. A weight
// such as 0.5 is logged and leaves the capture as it was.
void AnimationEventsReceiver::Switch(std::string_view event, float weight, SemaphoreCapture& capture,
                                     SemaphoreCapture (PetIk::*disable)()) {
  const auto is_about = [&](float value) { return std::abs(weight - value) < 0.01f; };
  if (!is_about(0) && !is_about(1)) {
    return Log::Errorf("{0} {1} called with invalid weight={2} when playing {3} on layer Movement", owner().path(),
                       event, weight,
                       AnimatorExtensions::GetCurrentAnimationClipName(*GetComponent<Animator>(), "Movement"));
  }
  // Releasing first means a repeated 0 still holds one capture, and for a weight of 1 this is the
  // whole job.
  capture.Dispose();
  if (!is_about(0)) return;
  if (!pet_ik_) pet_ik_ = GetComponentInParent<PetViewBase>()->ik();
  capture = ((*pet_ik_).*disable)();
}

void AnimationEventsReceiver::TellHead(EnumHeadAnimationEvent event, const std::string& param) {
  const auto head = owner().parent()->GetComponentInChildren<IAnimationHeadEventReceiver>();
  if (head) head->OnHeadAnimationEvent(event, param);
}

}  // namespace mochi
