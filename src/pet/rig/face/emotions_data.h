// The fixed tables of the face: where each emotion puts it, and how far each look level turns the body.
#pragma once

#include <span>

#include "config/pet_enums.h"
#include "core/prelude.h"

namespace mochi {

struct EmotionItemData {
  EnumEmotion emotion;
  Vec2 EarsPosition;
  float EarsMltp;
  Vec2 MouthPosition;  // Mood and openness, as are the eyes'.
  Vec2 EyesPosition;
  float Tail;
  float FurGravity;
  float TimeTransition;  // The share of the way that the face moves in a frame.
  float PupilTimeTransition = 0;
};

struct LookAtIKData {
  float BodyWeight = 0;
  float HeadWeight = 0;
  float EyesWeight = 0;
  float ClampWeight = 0;
  float ClampWeightHead = 0;
  float ClampWeightEyes = 0;
};

struct EyesEmotion {
  float scale;
  float pupil_scale;
  float pupil_num_float;
  float blink_interval;
  float close_eyes_time;
  bool use_pupil_transition = false;
};

namespace EmotionsData {

extern const std::span<const EmotionItemData> DATA;
// Null for a number that is no emotion.
const EmotionItemData* Find(EnumEmotion emotion);
const LookAtIKData& IKDATA(EnumMouseLookMode mode);

}  // namespace EmotionsData

namespace EyesEmotionConfig {

// Null for the emotions after Alert.
const EyesEmotion* Get(EnumEmotion emotion);

}  // namespace EyesEmotionConfig
}  // namespace mochi
