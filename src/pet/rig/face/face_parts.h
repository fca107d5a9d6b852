// The lesser parts of the face. Clips move them; these hold the little that the code adds.
#pragma once

#include "pet/rig/face/emotion.h"

namespace mochi {

class Ears : public EmotionPart {
 public:
  float mltp = 20;  // How lively they are.

 private:
  void DoInitEmotion(Emotion& em) override;
};

class Brows : public EmotionPart {
 public:
  float mltp = 20;

 private:
  void DoInitEmotion(Emotion& em) override;
};

class Mustache : public EmotionPart {
 public:
  float mltp = 20;

 private:
  void DoInitEmotion(Emotion& em) override;
};

class Mouth : public EmotionPart {};
class Tail : public EmotionPart {};

class Tongue : public EmotionPart {
 public:
  static void Describe(Description<Tongue>& d);

  void OnEnable() override;
  void OnStep() override;

  // In hundredths of a unit.
  float TonqueXcorrection = 0;
  float TonqueYcorrection = 0;

 private:
  Link<SceneObject> bone_;
};

}  // namespace mochi
