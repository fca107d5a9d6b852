// The pet's one current emotion. In each frame it tunes the gaze and the stroke to it, and lets the face parts follow.
#pragma once

#include "config/pet_enums.h"
#include "core/prelude.h"

namespace engine {
class Animator;
class FullBodyIk;
}  // namespace engine

namespace mochi {

class Emotion;
class Fly;
class Head;
class PetLook;

class EmotionPart : public Component {
 public:
  void InitEmotion(Emotion& em) {
    if (enabled()) DoInitEmotion(em);
  }
  void UpdateEmotion(Emotion& em) {
    if (enabled()) DoUpdateEmotion(em);
  }

 protected:
  virtual void DoInitEmotion(Emotion& em) {}
  virtual void DoUpdateEmotion(Emotion& em) {}
};

class Emotion : public Component {
 public:
  static void Describe(Description<Emotion>& d);

  void OnStart() override;
  void OnStep() override;

  EnumEmotion Name = EnumEmotion::Normal;
  EnumMouseLookMode IK_Level = EnumMouseLookMode::HEAD_PLUS;
  float TimeTransition = 0.1f;
  bool fixLegs = true;  // The paws are held by their IK targets.
  Link<Animator> ac;

 private:
  void UpdateParts();
  void ApplyFixLegs();
  void ApplyTemper();

  std::vector<Link<EmotionPart>> parts_;
  Link<PetLook> pet_look_;
  Link<Fly> fly_;
  Link<Head> head_;
  Link<FullBodyIk> body_ik_;
  bool applied_fix_legs_ = true;
};

}  // namespace mochi
