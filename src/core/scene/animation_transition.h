// A flight from one place to another along curves, as a template field. It stops at the last frame that falls within
// its time, without snapping to the end, and keeps its object at z = 0.
#pragma once

#include <functional>

#include "core/prelude.h"
#include "engine/animation/curve.h"

namespace engine {
class RectTransform;
}

namespace mochi {

struct AnimationCurve2 {
  static void Describe(Description<AnimationCurve2>& d);

  Vec2 Evaluate(float time) const { return {x_curve.Evaluate(time), y_curve.Evaluate(time)}; }

  Curve x_curve;
  Curve y_curve;
};

// The routines take a copy of it, and end early when their object is destroyed.
struct AnimationTransition {
  static void Describe(Description<AnimationTransition>& d);

  Routine Play(Ref<RectTransform> rect, Vec2 begin_pos, Vec2 end_pos) const;
  Routine Play(Ref<SceneObject> object, Vec2 begin_pos, Vec2 end_pos) const;
  Routine Play(Ref<SceneObject> object, Vec2 begin_pos, Vec2 end_pos, Vec3 begin_scale, Vec3 end_scale) const;
  // Follows a target that moves.
  Routine Play(Ref<SceneObject> object, Vec2 begin_pos, Ref<SceneObject> end, Vec3 begin_scale, Vec3 end_scale) const;

  // The curves may overshoot.
  void PlayFrame(SceneObject& object, Vec2 begin_pos, Vec2 end_pos, Vec3 begin_scale, Vec3 end_scale, float n) const;
  void PlayFrameForPosition(SceneObject& object, Vec2 begin_pos, Vec2 end_pos, float n) const;
  void PlayFrameForAnchoredPosition(RectTransform& rect, Vec2 begin_pos, Vec2 end_pos, float n) const;
  void PlayFrameForScale(SceneObject& object, Vec3 begin_scale, Vec3 end_scale, float n) const;
  float NormalizedTime(float current_time) const { return time > 0 ? current_time / time : 1; }

  AnimationCurve2 position_curve;
  Curve scale_curve;
  float time = 0;
};

}  // namespace mochi
