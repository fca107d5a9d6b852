/*
 * Adds clips to clip players and starts them, reads parameters and clip names from animators, and
 * registers the component that notes finished animations. The loading shorthands build on AddClip,
 * whose null result tells them that there is nothing to play.
 */
#include "core/scene/animation_helpers.h"

namespace mochi {

Ref<AnimationClip> AnimationExtensions::AddClip(ClipPlayer& anim, const Ref<AnimationClip>& clip) {
  // The clip becomes the default first and is then added, in one expression.
  if (clip) anim.AddClip(anim.default_clip = clip);
  return clip;
}

Ref<AnimationClip> AnimationExtensions::LoadClip(ClipPlayer& anim, std::string_view clip_path) {
  return AddClip(anim, Assets::Load<AnimationClip>(clip_path));
}

void AnimationExtensions::LoadClipAndPlay(ClipPlayer& anim, std::string_view clip_path) {
  // Play takes no name here, as LoadClip has just made the clip the default.
  if (LoadClip(anim, clip_path)) anim.Play();
}

void AnimationExtensions::StopPlayerAndRest(SceneObject& object) {
  const Ref<ClipPlayer> player = object.GetComponent<ClipPlayer>();
  // An object whose player is not playing keeps both its player and its pose.
  if (!player || !player->is_playing()) return;
  // The player goes before the reset, so that it cannot write another pose over the resting one.
  // The position stays where the animation left it.
  player->DestroyComponentNow();
  object.set_local_euler(kZero);
  object.set_local_scale(kOne);
}

void AnimationExtensions::AddClipAndPlay(ClipPlayer& anim, const Ref<AnimationClip>& clip) {
  if (!clip) return;
  anim.AddClip(clip);
  // Started by name, because the default clip is left as it was.
  anim.Play(clip->name());
}

std::vector<std::string> AnimatorExtensions::GetParams(const Animator& self, ParameterType type) {
  std::vector<std::string> names;
  for (const AnimatorParameter& parameter : self.parameters()) {
    if (parameter.type == type) names.push_back(parameter.name);
  }
  return names;
}

std::string AnimatorExtensions::GetCurrentAnimationClipName(const Animator& self, int layer_index) {
  const Ref<AnimationClip> clip = self.current_clip(layer_index);
  return clip ? std::string(clip->name()) : "";
}

std::string AnimatorExtensions::GetCurrentAnimationClipName(const Animator& self, std::string_view layer_name) {
  return GetCurrentAnimationClipName(self, self.GetLayerIndex(layer_name));
}

REGISTER_COMPONENT(AnimationCompleteHelper);

void AnimationCompleteHelper::Describe(Description<AnimationCompleteHelper>& d) {
  // Makes both methods known by name: Done sets a single flag, while DoneEvent collects the names
  // it is given, which IsDone looks up.
  d.Method("Done", &AnimationCompleteHelper::Done);
  d.Method("DoneEvent", &AnimationCompleteHelper::DoneEvent);
}

}  // namespace mochi
