// Small components of the pet's body.
#pragma once

#include "core/prelude.h"

namespace mochi {

NAMED_ENUM(MoodsType, Normal, Fear);

// Changes at random, and each change puts off the next blink.
class Mood : public Component {
 public:
  static void Describe(Description<Mood>& d);

  void ChangeMood();

  void OnEnable() override;
  void OnStep() override;

  MoodsType MoodType = MoodsType::Normal;

 private:
  Routine KeepChanging();

  MoodsType seen_ = MoodsType::Normal;
};

// Poses the skeletons below "clothes" as the body's is.
class Clothes : public Component {
 public:
  static void CopyTransforms(const Ref<SceneObject>& from, const Ref<SceneObject>& to);

  void OnStart() override;
  void OnLateStep() override;

 private:
  Link<SceneObject> body_root_;
  Link<SceneObject> clothes_root_;
  std::vector<Ref<SceneObject>> clothes_;
};

}  // namespace mochi
