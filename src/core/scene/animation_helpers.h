// Shorthands for clip players and animators, and the receiver of the events with which clips say that they are done.
#pragma once

#include <set>

#include "core/prelude.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/easing.h"

namespace mochi {

// A clip goes under its own name. One that is missing changes nothing.
namespace AnimationExtensions {

// These also make it the default clip.
Ref<AnimationClip> AddClip(ClipPlayer& anim, const Ref<AnimationClip>& clip);
Ref<AnimationClip> LoadClip(ClipPlayer& anim, std::string_view clip_path);
void LoadClipAndPlay(ClipPlayer& anim, std::string_view clip_path);

void AddClipAndPlay(ClipPlayer& anim, const Ref<AnimationClip>& clip);

// Takes a playing clip player off the object, and puts its rotation and scale back at rest.
void StopPlayerAndRest(SceneObject& object);

}  // namespace AnimationExtensions

namespace AnimatorExtensions {

inline void SetLayerWeight(Animator& self, std::string_view layer_name, float weight) {
  self.SetLayerWeight(self.GetLayerIndex(layer_name), weight);
}
inline bool HasParameter(const Ref<Animator>& self, std::string_view name, ParameterType type) {
  return self && self->HasParameter(name, type);
}
std::vector<std::string> GetParams(const Animator& self, ParameterType type);

// Empty when the state plays no clip.
std::string GetCurrentAnimationClipName(const Animator& self, int layer_index);
std::string GetCurrentAnimationClipName(const Animator& self, std::string_view layer_name);

inline void LerpFloat(Animator& self, std::string_view var_name, float target_value, float lerp_t) {
  self.SetFloat(var_name, Lerp(self.GetFloat(var_name), target_value, lerp_t));
}
inline bool IsStateName(const Animator& self, std::string_view name) { return self.IsInState(name); }

}  // namespace AnimatorExtensions

namespace Vector3Extensions {

inline Vec3 Ease(Vec3 vec, Vec3 target, Easing ease, float t, float duration = 1) {
  return LerpUnclamped(vec, target, engine::Ease(ease, duration > 0 ? t / duration : 1));
}

}  // namespace Vector3Extensions

// Routines poll it. Nothing is ever cleared, so an object that is waited for twice needs a new one.
class AnimationCompleteHelper : public Component {
 public:
  static void Describe(Description<AnimationCompleteHelper>& d);

  void Done() { isDone = true; }
  void DoneEvent(const std::string& done_event) { done_events_.insert(done_event); }
  bool IsDone(std::string_view done_event) const { return done_events_.contains(done_event); }

  bool isDone = false;

 private:
  std::set<std::string, std::less<>> done_events_;
};

}  // namespace mochi
