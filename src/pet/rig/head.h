// Makes the cat answer the player's hand. Strokes and taps raise feelings that die away by the frame, and the feelings
// bend the head, shut the lids and pull the face from its emotion towards pleasure, irritation or a flinch.
#pragma once

#include <map>

#include "config/pet_enums.h"
#include "core/semaphore.h"
#include "pet/rig/body/hit_trigger.h"

namespace engine {
class Animator;
class Camera;
class EffectorOffset;
class HeadEffector;
class LookAtIk;
}  // namespace engine

namespace mochi {

class Ears;
class Emotion;
class Eyes;
class FurForceCS;
class PetSwipeApplicator;
class Walker;
struct EmotionItemData;

enum class EnumHeadAnimationEvent { CORRECTION, ROTATE, JUMP_BACK };

class IAnimationHeadEventReceiver {
 public:
  virtual void OnHeadAnimationEvent(EnumHeadAnimationEvent event_name, const std::string& param) = 0;

 protected:
  ~IAnimationHeadEventReceiver() = default;
};

class Head : public Component, public IAnimationHeadEventReceiver, public IHitJudge {
 public:
  // The hits modes from which a tap is felt, and from which it is answered by a clip.
  static constexpr uint32_t kHitsAreFelt = 2;
  static constexpr uint32_t kHitsAreAnswered = 3;

  static void Describe(Description<Head>& d);

  bool stroke() const { return disable_stroke_.IsReleased(); }
  bool swipe_enabled() const { return disable_swipe_.IsReleased(); }
  [[nodiscard]] SemaphoreCapture DisableStroke() { return SemaphoreCapture(disable_stroke_); }
  [[nodiscard]] SemaphoreCapture DisableSwipe() { return SemaphoreCapture(disable_swipe_); }

  void SetViewQuality(EnumPetViewQuality value);
  bool IsVisibleFrom(const Camera& camera) const;

  // One made-up stroke, which from then on stands for every real one.
  void DebugEditDelta();

  void OnHeadAnimationEvent(EnumHeadAnimationEvent event_name, const std::string& param) override;
  bool OnHit(const SceneObject& part) override;

  void OnCreate() override;
  void OnFixedStep() override;
  void OnStep() override;
  void OnLateStep() override;

  Event<float> OnLoveReceived;

  uint32_t iHitsMode = kHitsAreFelt;
  float k = 0;     // From the pointer's travel to the stroke.
  float w = 0.5f;  // The share of the stroke that steers the head.

  float lids = 0;      // Pleasure.
  float taps = 0;      // Irritation.
  float tapsMini = 0;  // The flinch after a tap.

 private:
  void UpdateOrigin();
  void OnSwipeStateChanged();
  void FixRotationWeight();
  void FreePaws();
  void ChangeFaceEmotion();
  void SwayClamps();
  void BlendFace(const EmotionItemData& current);
  void ReceiveLove();
  void Rotate();
  void Position();
  void LeanBody();
  void Relax();
  bool FeelTap();
  void AnswerTap(std::string_view part);
  float EffectorWeight() const { return 0.99f * lids * (1 - angle_); }

  Link<HeadEffector> head_;
  Link<PetSwipeApplicator> swipe_applicator_;
  Link<Walker> walker_;
  Link<Emotion> emotion_;
  Link<Eyes> eyes_;
  Link<Ears> ears_;
  Link<FurForceCS> fur_force_;
  Link<LookAtIk> look_at_ik_;
  Link<SceneObject> head_m_;
  Link<Animator> ac_;
  Link<HitTrigger> hit_reaction_trigger_;

  // In degrees.
  float angleX = 100;
  float minAngleY = -40;
  float maxAngleY = 100;
  float sideMotion = 50;
  // What a unit of stroke, or one tap, adds.
  float lidsReceive = 2;
  float tapsReceive = 0.25f;
  float tapsMiniReceive = 0.55f;
  float risingReceive = 0.25f;
  float kneelingReceive = 0.25f;
  // What is left after a frame.
  float lidsRelax = 0.99f;
  float tapsRelax = 0.99f;
  float tapsMiniRelax = 0.99f;
  float otherRelax = 0.99f;
  float handleRelax = 0.9f;
  float lerp = 0.15f;
  float clampR = 1;
  float clampLerp = 0.25f;
  float stepSpeed = 0.005f;

  Semaphore disable_stroke_;
  Semaphore disable_swipe_;
  Vec2 steer_{0, 0};
  float kneeling_ = 0;
  float rising_ = 0;
  Vec2 mouse_{0, 0};
  Vec2 debug_delta_{0, 0};
  Vec3 origin_position_ = kZero;
  Quat origin_rotation_;
  float angle_ = 0;  // 0 when the pet faces the camera, and 1 when it faces away.
  int angle_sign_ = 0;
  float sway_step_ = 0.005f;
  std::map<std::string, float> paw_countdowns_{{"SL", -1}, {"SR", -1}, {"RSL", -1}, {"RSR", -1}};
  uint32_t needClearTrigger = 2;  // Frames since a tap was answered.
  bool has_fixed_between_late_updates_ = false;
};

}  // namespace mochi
