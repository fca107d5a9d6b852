// The hand that shows a gesture once the player has been idle for a while: drag the food to the mouth, stroke the cat.
//
//   hint = New<HintController>(hud->object(), start, end, 2, nullptr, nullptr);
//   hint->Update(Time::delta());   // in each frame while the hint may show
//   hint->Release();                // when the player acts
#pragma once

#include "ui/view.h"

namespace engine {
class AnimationClip;
class ClipPlayer;
class Image;
class RectTransform;
}  // namespace engine

namespace mochi {

// On the root of the template "Prefabs/hand_hint".
class HintView : public View {
 public:
  static inline constexpr Color INVISIBLE{1, 1, 1, 0};

  static void Describe(Description<HintView>& d);

  void Show();
  void Hide();
  void SetStartAndTargetPos(Vec3 start, Vec3 target);
  // A gesture clip in place of the move; `fx` is made under the hand.
  void ShowAnimationClip(const Ref<AnimationClip>& gesture, const Ref<Template>& fx);
  bool is_playing() const { return is_playing_; }

  Vec3 start_pos = kZero;
  Vec3 target_pos = kZero;
  float show_duration = 0.5f;
  float inactive_time = 2;

 private:
  void OnCreate() override;
  Routine ShowHintHand();
  Routine HandShow();
  Routine HandMovement();
  Routine HandHide();
  Routine ChangeColor(Color start, Color end, float duration);

  Link<Image> image_;
  Link<ClipPlayer> animation_;
  Link<SceneObject> hand_;
  Link<RectTransform> rect_transform_;
  RoutineHandle show_coroutine_;
  bool is_playing_ = false;
  Ref<AnimationClip> clip_;
  Link<SceneObject> hint_fx_;
};

// Counts the idle time and shows the hand when it has passed.
class HintController : public Object {
 public:
  HintController(const Ref<SceneObject>& parent, Vec3 start_pos, Vec3 end_pos, float inactive_time,
                 const Ref<AnimationClip>& clip, const Ref<Template>& fx);

  void Update(float delta_time);
  void Release();
  void Destroy();

  float time = 0;
  Ref<HintView> hint_hand;
};

}  // namespace mochi
