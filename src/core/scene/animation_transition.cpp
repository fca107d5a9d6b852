/*
 * Plays a flight with one routine that all the Play overloads share. PlayFrames keeps the clock
 * and decides when to end, while a lambda from each overload places the object for a normalized
 * time. The PlayFrame functions do the blending along the curves and hold no state, so they can
 * also be called for a single frame.
 */
#include "core/scene/animation_transition.h"

#include "engine/ui/rect_transform.h"

namespace mochi {
namespace {

using FrameAction = std::function<void(const AnimationTransition&, float n)>;

Routine PlayFrames(AnimationTransition transition, Ref<Object> target, FrameAction play_frame) {
  // The target is tested again after each wait and before the next frame, since the lambdas
  // dereference it unchecked.
  for (float t = 0; target;) {
    play_frame(transition, transition.NormalizedTime(t));
    // Without a duration NormalizedTime gives 1, so a single frame is played at the end of the
    // curves and the routine ends without waiting.
    if (transition.time <= 0) break;
    t += Time::delta();
    co_await NextFrame();
    // With a time of 1 and frames of 0.4, it plays 0, 0.4 and 0.8; 1.2 is past the time and is not
    // played.
    if (t > transition.time) break;
  }
}

}  // namespace

void AnimationCurve2::Describe(Description<AnimationCurve2>& d) {
  d.Field("x_curve", &AnimationCurve2::x_curve);
  d.Field("y_curve", &AnimationCurve2::y_curve);
}

void AnimationTransition::Describe(Description<AnimationTransition>& d) {
  d.Field("position_curve", &AnimationTransition::position_curve);
  d.Field("scale_curve", &AnimationTransition::scale_curve);
  d.Field("time", &AnimationTransition::time);
}

Routine AnimationTransition::Play(Ref<RectTransform> rect, Vec2 begin_pos, Vec2 end_pos) const {
  // Everything is captured by value, because the routine runs on after Play has returned. The
  // transition comes in as self, the routine's copy, and not through this, which may be gone by
  // then.
  return PlayFrames(*this, rect, [=](const AnimationTransition& self, float n) {
    self.PlayFrameForAnchoredPosition(*rect, begin_pos, end_pos, n);
  });
}

Routine AnimationTransition::Play(Ref<SceneObject> object, Vec2 begin_pos, Vec2 end_pos) const {
  return PlayFrames(*this, object, [=](const AnimationTransition& self, float n) {
    self.PlayFrameForPosition(*object, begin_pos, end_pos, n);
  });
}

Routine AnimationTransition::Play(Ref<SceneObject> object, Vec2 begin_pos, Vec2 end_pos, Vec3 begin_scale,
                                  Vec3 end_scale) const {
  return PlayFrames(*this, object, [=](const AnimationTransition& self, float n) {
    self.PlayFrame(*object, begin_pos, end_pos, begin_scale, end_scale, n);
  });
}

Routine AnimationTransition::Play(Ref<SceneObject> object, Vec2 begin_pos, Ref<SceneObject> end, Vec3 begin_scale,
                                  Vec3 end_scale) const {
  // The lambda is mutable so that end_pos outlives the target: once that is destroyed, the flight
  // goes on to its last known place. If there was no target from the start, the object stays at
  // begin_pos.
  return PlayFrames(*this, object, [=, end_pos = begin_pos](const AnimationTransition& self, float n) mutable {
    if (end) end_pos = end->position();
    self.PlayFrame(*object, begin_pos, end_pos, begin_scale, end_scale, n);
  });
}

void AnimationTransition::PlayFrame(SceneObject& object, Vec2 begin_pos, Vec2 end_pos, Vec3 begin_scale, Vec3 end_scale,
                                    float n) const {
  PlayFrameForPosition(object, begin_pos, end_pos, n);
  PlayFrameForScale(object, begin_scale, end_scale, n);
}

void AnimationTransition::PlayFrameForPosition(SceneObject& object, Vec2 begin_pos, Vec2 end_pos, float n) const {
  // Each axis has its own weight: from (0, 0) to (10, 20), curve values of 0.5 and 1.2 give (5,
  // 24).
  object.set_position({glm::mix(begin_pos, end_pos, position_curve.Evaluate(n)), 0});
}

void AnimationTransition::PlayFrameForAnchoredPosition(RectTransform& rect, Vec2 begin_pos, Vec2 end_pos,
                                                       float n) const {
  rect.set_anchored_position(glm::mix(begin_pos, end_pos, position_curve.Evaluate(n)));
}

void AnimationTransition::PlayFrameForScale(SceneObject& object, Vec3 begin_scale, Vec3 end_scale, float n) const {
  // Unclamped, so a curve value of 1.1 between scales 1 and 2 gives 2.1.
  object.set_local_scale(LerpUnclamped(begin_scale, end_scale, scale_curve.Evaluate(n)));
}

}  // namespace mochi
