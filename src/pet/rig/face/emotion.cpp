/*
 * Applies the emotion in Name to the whole rig. OnStart gathers the face parts that exist and the
 * gaze components, and each OnStep then updates the parts, reacts to a changed fixLegs and writes
 * the gaze settings. A change of emotion needs no call, as the fields are read afresh in each
 * step.
 */
#include "pet/rig/face/emotion.h"

#include "engine/animation/animator.h"
#include "engine/base/engine_log.h"
#include "engine/ik/full_body_ik.h"
#include "pet/rig/body/feet_sync.h"
#include "pet/rig/face/eyes.h"
#include "pet/rig/face/face_parts.h"
#include "pet/rig/gaze/fly.h"
#include "pet/rig/gaze/pet_look.h"
#include "pet/rig/head.h"

namespace mochi {
namespace {

// How quick and restless the gaze is, and how far a stroke steers the head.
struct Temper {
  float target_time_reaction, cursor_time_reaction;
  float range, min_timeout, max_timeout, lerp;
  float steering = 0;
};

std::optional<Temper> TemperOf(EnumEmotion emotion) {
  using enum EnumEmotion;
  switch (emotion) {
    case Normal:
    case Upset: return Temper{3, 11, 0.15f, 0.7f, 1, 0.1f, 0.32f};
    case Fear:
    case Angry:
    case Treacherous:
    case Happy: return Temper{11, 22, 0.2f, 0.2f, 0.4f, 0.35f};
    case ShreckPussInButs: return Temper{1, 22, 0.02f, 0.2f, 0.4f, 0.35f};
    case Slippy: return Temper{0.5f, 5, 0.002f, 0.2f, 0.4f, 0.35f};
    // That is, reaction times of 22 and 33, a range of 0.3, timeouts from 1.5 to 1.9 and a lerp of
    // 0.15, with no steering.
    case Alert: return Temper{22, 33, 0.3f, 1.5f, 1.9f, 0.15f};
    // The gaze then keeps the settings of the emotion before.
    default: return std::nullopt;
  }
}

// Only the bone survives; every other member returns to its default.
void LetGo(IkEffector& effector) { effector = {.bone = effector.bone}; }

}  // namespace

REGISTER_COMPONENT(Emotion);

void Emotion::Describe(Description<Emotion>& d) {
  d.Field("Name", &Emotion::Name);
  d.Field("IK_Level", &Emotion::IK_Level);
  d.Field("TimeTransition", &Emotion::TimeTransition);
  d.Field("fixLegs", &Emotion::fixLegs);
}

void Emotion::OnStart() {
  ac = GetComponentInChildren<Animator>();
  pet_look_ = GetComponentInChildren<PetLook>();
  fly_ = GetComponent<Fly>();
  head_ = GetComponent<Head>();
  body_ik_ = GetComponent<FullBodyIk>();

  const Ref<EmotionPart> found[] = {GetComponentInChildren<Eyes>(), GetComponentInChildren<Ears>(),
                                    GetComponentInChildren<Mustache>(), GetComponentInChildren<Brows>(),
                                    GetComponentInChildren<Mouth>()};
  for (const Ref<EmotionPart>& part : found) {
    if (part) parts_.emplace_back(part);
  }
  for (const Link<EmotionPart>& part : parts_) part->InitEmotion(*this);
  UpdateParts();
}

void Emotion::OnStep() {
  // Without a head the step ends here, so the face stops following as well.
  if (!head_) return EngineLog::Error("head");
  UpdateParts();
  // applied_fix_legs_ starts as true, so a pet described with fixLegs false is let go in its first
  // step.
  if (std::exchange(applied_fix_legs_, fixLegs) != fixLegs) ApplyFixLegs();
  ApplyTemper();
}

void Emotion::UpdateParts() {
  for (const Link<EmotionPart>& part : parts_) part->UpdateEmotion(*this);
}

void Emotion::ApplyFixLegs() {
  if (fixLegs) {
    // Limb i takes the name at the same place in kTargets, so the two orders must match.
    for (int i = 0; i < FullBodyIk::kLimbCount; ++i) body_ik_->limbs[i].target = owner().Find(FeetSync::kTargets[i]);
    body_ik_->set_enabled(true);
  } else {
    LetGo(body_ik_->body);
    std::ranges::for_each(body_ik_->limbs, LetGo);
  }
}

void Emotion::ApplyTemper() {
  const std::optional<Temper> temper = TemperOf(Name);
  if (!temper) return;
  pet_look_->target_time_reaction = temper->target_time_reaction;
  pet_look_->cursor_time_reaction = temper->cursor_time_reaction;
  fly_->range = temper->range;
  fly_->min_timeout = temper->min_timeout;
  fly_->max_timeout = temper->max_timeout;
  fly_->lerp = temper->lerp;
  head_->k = 1;
  head_->w = temper->steering;
}

}  // namespace mochi
