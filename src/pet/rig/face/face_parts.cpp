/*
 * Sets how lively the ears, brows and whiskers are when an emotion is initialised, and shifts the
 * tongue bone each step. An emotion that has no value for a part leaves that part's mltp as it
 * was. Mouth and Tail are only registered here.
 */
#include "pet/rig/face/face_parts.h"

#include "core/scene/animation_helpers.h"
#include "core/scene/hierarchy.h"
#include "pet/rig/face/emotions_data.h"

namespace mochi {
namespace {

// Only these two emotions have a say in how the brows and whiskers start.
std::optional<float> LivelinessOf(EnumEmotion emotion) {
  if (emotion == EnumEmotion::Normal) return 20;
  if (emotion == EnumEmotion::Fear) return 2;
  return std::nullopt;
}

}  // namespace

REGISTER_COMPONENT(Ears);
REGISTER_COMPONENT(Brows);
REGISTER_COMPONENT(Mustache);
REGISTER_COMPONENT(Mouth);
REGISTER_COMPONENT(Tail);
REGISTER_COMPONENT(Tongue);

void Ears::DoInitEmotion(Emotion& em) {
  if (const EmotionItemData* row = EmotionsData::Find(em.Name)) mltp = row->EarsMltp;
}

void Brows::DoInitEmotion(Emotion& em) { mltp = LivelinessOf(em.Name).value_or(mltp); }

// Fear gives 2 and draws "Vibris" towards -0.5, Normal gives 20 and draws it back to 0; other
// emotions touch neither.
void Mustache::DoInitEmotion(Emotion& em) {
  const std::optional<float> liveliness = LivelinessOf(em.Name);
  if (!liveliness) return;
  mltp = *liveliness;
  AnimatorExtensions::LerpFloat(*em.ac, "Vibris", em.Name == EnumEmotion::Fear ? -0.5f : 0, em.TimeTransition);
}

void Tongue::Describe(Description<Tongue>& d) {
  d.Field("TonqueXcorrection", &Tongue::TonqueXcorrection);
  d.Field("TonqueYcorrection", &Tongue::TonqueYcorrection);
}

void Tongue::OnEnable() { bone_ = TransformExtensions::FindDeepChild(object(), "Tonque1_M"); }

void Tongue::OnStep() {
  const Vec3 now = bone_->local_position();
  bone_->set_local_position({now.x + TonqueXcorrection * 0.01f, now.z + TonqueYcorrection * 0.01f, 0});
}

}  // namespace mochi
