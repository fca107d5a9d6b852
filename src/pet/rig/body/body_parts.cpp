/*
 * Two unrelated parts: a mood that a routine redraws every few seconds, and clothes that take over
 * the body's bone poses in each late step.
 */
#include "pet/rig/body/body_parts.h"

#include "core/scene/hierarchy.h"
#include "pet/rig/face/eyes.h"

namespace mochi {

REGISTER_COMPONENT(Mood);
REGISTER_COMPONENT(Clothes);

void Mood::Describe(Description<Mood>& d) { d.Field("MoodType", &Mood::MoodType); }

void Mood::OnEnable() {
  // Enabling by itself thus does not count as a change of mood.
  seen_ = MoodType;
  StartRoutine(KeepChanging());
}

Routine Mood::KeepChanging() {
  co_await WaitSeconds(Random::Float(1, 3));
  while (true) {
    ChangeMood();
    co_await WaitSeconds(Random::Float(3, 5));
  }
}

void Mood::ChangeMood() {
  MoodType = static_cast<MoodsType>(Random::Int(0, 2));
  // Reacts at once, and a later OnStep finds seen_ already equal and does nothing. A draw that
  // repeats the old mood leaves the blink timer alone.
  OnStep();
}

void Mood::OnStep() {
  if (std::exchange(seen_, MoodType) != MoodType) GetComponentInChildren<Eyes>()->ResetBlinkTimer();
}

void Clothes::CopyTransforms(const Ref<SceneObject>& from, const Ref<SceneObject>& to) {
  // Ends the branch at a bone that these clothes lack, since the children are matched by name.
  if (!from || !to) return;
  to->set_local_position(from->local_position());
  to->set_local_rotation(from->local_rotation());
  to->set_local_scale(from->local_scale());
  for (const Ref<SceneObject>& child : from->children()) CopyTransforms(child, to->Find(child->name()));
}

void Clothes::OnStart() {
  body_root_ = TransformExtensions::FindDeepChild(object(), "Root_M");
  clothes_root_ = TransformExtensions::FindDeepChild(object(), "clothes");
}

void Clothes::OnLateStep() {
  if (!clothes_root_) return;
  clothes_.clear();
  TransformExtensions::FindDeepChilds(clothes_root_, "Root_M", clothes_);
  for (const Ref<SceneObject>& skeleton : clothes_) CopyTransforms(body_root_, skeleton);
}

}  // namespace mochi
