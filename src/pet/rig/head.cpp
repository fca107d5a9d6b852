/*
 * Turns strokes over the pet into the motion of its head, the look of its face and the lean of its
 * body. ReceiveLove adds the pointer's travel to a few levels, such as `lids` and `steer_`; the
 * pose and face methods read them, and Relax lets them die away. OnLateStep runs these in a set
 * order, with Relax last, so a fresh stroke moves the head before it starts to fade. The pose is
 * built on the head bone's place and rotation as UpdateOrigin last recorded them.
 */
#include "pet/rig/head.h"

#include "core/scene/animation_helpers.h"
#include "engine/ik/ik_offsets.h"
#include "engine/ik/look_at_ik.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "m3/core/control/control_assistant.h"
#include "pet/look/fur_force.h"
#include "pet/rig/body/feet_sync.h"
#include "pet/rig/body/swipe.h"
#include "pet/rig/face/emotions_data.h"
#include "pet/rig/face/eyes.h"
#include "pet/rig/face/face_parts.h"
#include "pet/walking/walker.h"
#include "ui/input/mouse.h"

namespace mochi {
namespace {

constexpr float kFacingAngle = 160;
constexpr float kEnjoying = 0.1f;  // With more pleasure than this, the emotion is put on hold.

float SoftClamp(float value, float min, float max, float pull) { return Lerp(value, Clamp(value, min, max), pull); }

template <class T>
void Approach(T& value, T target, float share) {
  value = Lerp(value, target, share);
}

// Scaling alone would only creep towards zero, so a level that falls under the floor drops to it:
// 0.06 at a factor of 0.8 and a floor of 0.05 gives 0.
float Decayed(float level, float factor, float floor) { return level * factor < floor ? 0 : level * factor; }

}  // namespace

REGISTER_COMPONENT(Head);

void Head::Describe(Description<Head>& d) {
  d.Field("head", &Head::head_).Required();
  d.Field("swipe_applicator", &Head::swipe_applicator_).Required();
  d.Field("walker", &Head::walker_).Required();
  d.Field("emotion", &Head::emotion_).Required();
  d.Field("eyes", &Head::eyes_).Required();
  d.Field("ears", &Head::ears_).Required();
  d.Field("fur_force", &Head::fur_force_);
  d.Field("look_at_ik", &Head::look_at_ik_).Required();
  d.Field("head_m", &Head::head_m_).Required();
  d.Field("ac", &Head::ac_).Required();
  d.Field("hit_reaction_trigger", &Head::hit_reaction_trigger_).Required();
  d.Field("iHitsMode", &Head::iHitsMode);
  d.Field("k", &Head::k);
  d.Field("w", &Head::w);
  d.Field("angleX", &Head::angleX);
  d.Field("minAngleY", &Head::minAngleY);
  d.Field("maxAngleY", &Head::maxAngleY);
  d.Field("sideMotion", &Head::sideMotion);
  d.Field("lidsReceive", &Head::lidsReceive);
  d.Field("tapsReceive", &Head::tapsReceive);
  d.Field("tapsMiniReceive", &Head::tapsMiniReceive);
  d.Field("risingReceive", &Head::risingReceive);
  d.Field("kneelingReceive", &Head::kneelingReceive);
  d.Field("lidsRelax", &Head::lidsRelax);
  d.Field("tapsRelax", &Head::tapsRelax);
  d.Field("tapsMiniRelax", &Head::tapsMiniRelax);
  d.Field("otherRelax", &Head::otherRelax);
  d.Field("handleRelax", &Head::handleRelax);
  d.Field("lerp", &Head::lerp);
  d.Field("clampR", &Head::clampR);
  d.Field("clampLerp", &Head::clampLerp);
  d.Field("stepSpeed", &Head::stepSpeed);
}

void Head::SetViewQuality(EnumPetViewQuality value) {
  if (!fur_force_) return Log::Error("Unable set view quality because fur_force isn't initialized yet");
  fur_force_->SetViewQuality(value);
}

bool Head::IsVisibleFrom(const Camera& camera) const { return fur_force_ && fur_force_->IsVisibleFrom(camera); }

void Head::DebugEditDelta() {
  // A delta that isn't zero stands in for the pointer's travel, so ReceiveLove skips its touch
  // checks.
  debug_delta_.x = Random::Float(0.011f, 0.099f);
  debug_delta_.y = Random::Float(0.011f, 0.099f);
  ReceiveLove();
}

void Head::OnHeadAnimationEvent(EnumHeadAnimationEvent event_name, const std::string& param) {
  switch (event_name) {
    case EnumHeadAnimationEvent::CORRECTION: paw_countdowns_[param] = 1; return;
    case EnumHeadAnimationEvent::ROTATE: return swipe_applicator_->OnAnimationEventRotate();
    case EnumHeadAnimationEvent::JUMP_BACK:
      if (iHitsMode < kHitsAreFelt) return;
      walker_->turn_velocity = 180;
      // The turn grows as the pet faces more nearly the way the camera does: an angle_ of 0.5
      // turns it 90 degrees, to the side given by angle_sign_.
      return walker_->RawRotateTo(AngleAxis(angle_sign_ * angle_ * 180, kUp) * walker_->owner().forward());
  }
  Error::Throw("Argument out of range: event_name");
}

void Head::OnCreate() {
  disable_swipe_ = Semaphore(0, {this, &Head::OnSwipeStateChanged}, {this, &Head::OnSwipeStateChanged});
  UpdateOrigin();
  head_->owner().set_position(origin_position_);
  head_->owner().set_rotation(origin_rotation_);
  look_at_ik_->on_pre_update.Subscribe(this, &Head::UpdateOrigin);
  mouse_ = Mouse::vp_position();
  hit_reaction_trigger_->OnPreHit = this;
}

void Head::OnSwipeStateChanged() { swipe_applicator_->set_enabled(swipe_enabled()); }

void Head::UpdateOrigin() {
  origin_position_ = head_m_->position();
  origin_rotation_ = head_m_->rotation();
}

void Head::OnFixedStep() {
  Mouse::update();
  Mouse::longTap();
  has_fixed_between_late_updates_ = true;
}

void Head::OnLateStep() {
  // With the look-at solver disabled the origin is taken here instead, if a fixed step has come
  // since the last late step.
  if (std::exchange(has_fixed_between_late_updates_, false) && !look_at_ik_->enabled()) UpdateOrigin();
  FixRotationWeight();
  ChangeFaceEmotion();
  if (ControlAssistant::HasTouchInProgress() && Mouse::IsOverCat()) ReceiveLove();
  // Under 0.01 the head effector and the body are left as they are, while the layer weights are
  // still set so that they can return to zero.
  if (std::abs(lids) >= 0.01f) {
    Rotate();
    Position();
    LeanBody();
  }
  eyes_->set_UpLid(lids);
  eyes_->set_DnLid(lids);
  AnimatorExtensions::SetLayerWeight(*ac_, "Paws", lids);
  Relax();
}

void Head::FixRotationWeight() {
  if (const Ref<Camera> camera = Camera::main()) {
    const Vec3 view = camera->owner().forward();
    // 160 degrees gives 0, 80 gives 0.5, and 0, the pet facing the way the camera does, gives 1.
    angle_ = InverseLerp(kFacingAngle, 0, Angle(view, owner().forward()));
    angle_sign_ = glm::cross(view, owner().forward()).y < 0 ? -1 : 1;
  }
  FreePaws();
}

void Head::FreePaws() {
  const std::string_view near_paw = angle_sign_ < 1 ? "SR" : "SL";
  for (auto& [paw, countdown] : paw_countdowns_) {
    if (countdown < -1.1f) continue;
    // A countdown set to 1 lasts 25 calls before it passes -1.1, and in each of them the paw may
    // be freed.
    countdown -= 0.085f;
    // Seen from the side, only the near paw is freed; from the front or back, either may be.
    if (angle_ >= 0.15f && angle_ <= 0.85f && paw != near_paw) continue;
    const Ref<SceneObject> target = owner().Find(paw);
    if (const Ref<FeetSyncItem> item = target ? target->GetComponent<FeetSyncItem>() : nullptr) item->ratio = 0;
  }
}

void Head::ChangeFaceEmotion() {
  Approach(head_->ccd_weight, EffectorWeight(), 0.05f);
  if (lids > kEnjoying) {
    SwayClamps();
  } else {
    head_->body_clamp_weight = head_->head_clamp_weight = 0.75f;
  }
  emotion_->set_enabled(lids <= kEnjoying);

  if (const Ref<SceneObject> hits = owner().Find("../HITS"); hits && hits->active_in_scene()) {
    if (const auto reaction = hits->GetComponentInChildren<HitReaction>()) Approach(reaction->weight, 1 - lids, 0.1f);
  }

  const EmotionItemData* current = EmotionsData::Find(emotion_->Name);
  // Without a row the face, ears, fur and look weights keep their present values.
  if (!current) return Log::Errorf("EmotionsData not found, emotionName = {0}", static_cast<int>(emotion_->Name));
  BlendFace(*current);
  Approach(ears_->mltp, current->EarsMltp * (1 - lids), lerp);
  if (fur_force_) Approach(fur_force_->gravityFactor, current->FurGravity * (1 - Clamp01(2 * taps)), 0.1f);
  // At zero the look weights are left to whatever else sets them, such as a blend of look levels.
  if (lids > 0) {
    const LookAtIKData& level = EmotionsData::IKDATA(emotion_->IK_Level);
    Approach(look_at_ik_->bodyWeight, level.BodyWeight * (1 - lids), lerp);
    Approach(look_at_ik_->headWeight, level.HeadWeight * (1 - lids), lerp);
  }
}

// The head gives and stiffens by turns, which reads as nuzzling.
void Head::SwayClamps() {
  // The step turns round so that the body clamp stays between about 0.5 and 0.95; the head clamp
  // moves by the same step.
  if (head_->body_clamp_weight + sway_step_ > 0.95f) sway_step_ = -stepSpeed;
  if (head_->body_clamp_weight + sway_step_ <= 0.5f) sway_step_ = stepSpeed;
  head_->body_clamp_weight += sway_step_;
  head_->head_clamp_weight += sway_step_;
}

// Mixes the face from the current emotion and three fixed ones: `lids` brings in the pleased row,
// `taps` the irked one and `tapsMini` the flinch. With lids at 0.5 and no taps, half the ears'
// position is pleased and half current. The fixed rows must exist, as they are read without a
// check.
void Head::BlendFace(const EmotionItemData& current) {
  const EmotionItemData& pleased = *EmotionsData::Find(EnumEmotion::ShreckPussInButs);
  const EmotionItemData& irked = *EmotionsData::Find(EnumEmotion::Upset);
  const EmotionItemData& flinch = *EmotionsData::Find(EnumEmotion::Angry);
  const float calm = (1 - taps) * (1 - lids);

  const Vec2 ears = pleased.EarsPosition * lids + irked.EarsPosition * Vec2(taps, -taps) + current.EarsPosition * calm;
  const Vec2 mouth =
      LerpUnclamped(pleased.MouthPosition * lids + irked.MouthPosition * taps + current.MouthPosition * calm,
                    flinch.MouthPosition, tapsMini);
  // The current eyes fade with taps alone, so a stroke adds the pleased eyes on top of them.
  const Vec2 eyes =
      LerpUnclamped(pleased.EyesPosition * lids + irked.EyesPosition * taps + current.EyesPosition * (1 - taps),
                    flinch.EyesPosition, tapsMini);
  const std::pair<std::string_view, float> targets[] = {
      {"EarsX", ears.x},
      {"EarsY", ears.y},
      {"MouthMood", mouth.x},
      {"MouthOpenness", mouth.y},
      {"EyesMood", eyes.x},
      {"EyesOpenness", eyes.y},
      {"FingersAndClutches", lids},
      {"Tail", pleased.Tail * lids + irked.Tail * taps + current.Tail * calm},
  };
  for (const auto& [name, target] : targets) AnimatorExtensions::LerpFloat(*ac_, name, target, current.TimeTransition);
}

void Head::ReceiveLove() {
  const Vec2 pointer = Mouse::vp_position();
  Vec2 travel = debug_delta_;
  if (IsZero(travel)) {
    // A new press starts measuring here, so the jump from the last stroke's end isn't counted as
    // travel.
    if (Input::WentDown()) mouse_ = pointer;
    if (!Input::IsHeld() || !stroke()) return;
    travel = (pointer - mouse_) * k;
  }
  const float length = Length(travel);
  lids += length * lidsReceive;
  rising_ += length * risingReceive;
  if (pointer.y > 0.5f) kneeling_ += length * kneelingReceive;
  steer_ += Vec2(-travel.x, travel.y) * w;
  mouse_ = pointer;
  taps = Clamp01(taps - lids / 100);
  OnLoveReceived.Fire(length * Time::kFixedStep);
}

// In the head bone's own axes, x rolls, y turns and z lifts the chin.
void Head::Rotate() {
  const float roll = SoftClamp(steer_.x * angleX, -angleX, angleX, 0.5f);
  const float lift =
      115 * SoftClamp(rising_, -0.5f, 1, 0.77f) + SoftClamp(steer_.y * maxAngleY, minAngleY, maxAngleY, 0.5f);
  SceneObject& effector = head_->owner();
  // Turning from the recorded origin, not from the effector's last rotation, keeps the turns from
  // adding up from frame to frame.
  effector.set_rotation(Lerp(effector.rotation(), origin_rotation_ * Euler(roll, steer_.x * sideMotion, lift), lerp));
  Approach(head_->rotation_weight, EffectorWeight(), 0.1f);
}

void Head::Position() {
  const Vec3 kneel = -kUp * SoftClamp(kneeling_, 0, 0.5f, 0.5f) * 1.5f;
  const Vec3 shove{SoftClamp(-steer_.x, -1, 1, 0.5f), SoftClamp(0.5f * steer_.y, -0.35f, 0.35f, 0.5f), 0};
  // clampLerp sets how strictly clampR holds: 0 leaves the offset free, 1 cuts it to that length.
  const Vec3 offset = Lerp(shove + kneel, ClampLength(shove + kneel, clampR), clampLerp);
  SceneObject& effector = head_->owner();
  effector.set_position(Lerp(effector.position(), origin_position_ + offset, lerp));
  Approach(head_->position_weight, EffectorWeight(), 0.1f);
}

void Head::LeanBody() {
  const Ref<SceneObject> cursor = owner().Find("../Cursor");
  const Ref<EffectorOffset> offsets = owner().parent()->GetComponentInChildren<EffectorOffset>();
  if (!cursor || !offsets) return;
  const float side = angle_ > 0.5f ? -1 : 1;
  // The arctangent levels off at about 1.57, so a far cursor leans the body no more than that on x
  // or y; z hardly counts.
  const Vec3 lean = glm::atan(cursor->local_position()) * Vec3(side, side, 0.01f);
  Approach(offsets->body, lean, lerp);
  for (Vec3& limb_root : offsets->limb_roots) Approach(limb_root, lean * 0.1f, lerp);
}

void Head::Relax() {
  steer_ *= handleRelax;
  lids = std::min(Decayed(lids, lidsRelax, 0.05f), 1.0f);
  kneeling_ *= otherRelax;
  rising_ *= otherRelax;
  // Uses the lids just relaxed above. Pleasure speeds the fading: with lids at 1 the taps are gone
  // at once, with lids at 0 they fade at their own rate.
  taps = Decayed(taps, tapsRelax * (1 - lids), 0.01f);
  tapsMini = Decayed(tapsMini, tapsMiniRelax * (1 - lids), 0.01f);
}

}  // namespace mochi
