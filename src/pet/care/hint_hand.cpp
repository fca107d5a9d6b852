/*
 * Shows a hand that fades in, slides from a start to a target point and fades out, or plays a
 * gesture clip instead, once enough idle time has been counted. HintController makes the hand from
 * its template and counts the time in Update(); HintView runs the gesture as one coroutine. The
 * two share inactive_time, which is both the idle delay and the pause after a gesture. While
 * is_playing_ is set, Show() starts no second run.
 */
#include "pet/care/hint_hand.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/object_templates.h"

namespace mochi {
namespace {

constexpr Color kOpaque{1, 1, 1, 1};

}  // namespace

REGISTER_COMPONENT(HintView);

void HintView::Describe(Description<HintView>& d) {
  d.Field("show_duration", &HintView::show_duration);
  d.Field("inactive_time", &HintView::inactive_time);
  d.Field("image", &HintView::image_).Required();
  d.Field("animation", &HintView::animation_);
  d.Field("hand", &HintView::hand_).Required();
  d.Field("rect_transform", &HintView::rect_transform_).Required();
}

void HintView::OnCreate() { image_->color = INVISIBLE; }

void HintView::Show() {
  if (is_playing_) return;
  hand_->SetActive(true);
  show_coroutine_ = StartRoutine(ShowHintHand());
}

void HintView::Hide() {
  if (!is_playing_) return;
  is_playing_ = false;
  if (const Ref<SceneObject> fx = hint_fx_) fx->SetActive(false);
  if (clip_ && animation_ && animation_->is_playing()) animation_->Stop(clip_->name());
  show_coroutine_.Stop();
  hand_->SetActive(false);
}

void HintView::SetStartAndTargetPos(Vec3 start, Vec3 target) {
  start_pos = start;
  target_pos = target;
}

void HintView::ShowAnimationClip(const Ref<AnimationClip>& gesture, const Ref<Template>& fx) {
  clip_ = gesture;
  if (animation_) animation_->AddClip(gesture, gesture->name());
  if (fx) {
    const Ref<SceneObject> made = ObjectTemplates::New(fx);
    made->SetParent(hand_, Keep::Local);
    hint_fx_ = made;
  }
}

Routine HintView::ShowHintHand() {
  rect_transform_->owner().set_local_position(start_pos);
  is_playing_ = true;
  if (!clip_ || !animation_) {
    co_await HandShow();
    co_await HandMovement();
    co_await HandHide();
  } else {
    animation_->Play(clip_->name());
    while (animation_->is_playing()) co_await NextFrame();
  }
  // The flag stays set through this pause, so the Show() calls that Update() keeps making are
  // ignored; once it clears, the next one starts the gesture again.
  co_await WaitSeconds(inactive_time, TimeMode::Unscaled);
  is_playing_ = false;
}

Routine HintView::HandShow() {
  owner().set_local_position(start_pos);
  co_await ChangeColor(INVISIBLE, kOpaque, show_duration);
}

Routine HintView::HandMovement() {
  for (float t = 0; t < show_duration; t += Time::unscaled_delta()) {
    // With show_duration at 0.5 and a move from x = -120 to 0, t = 0.25 gives x = -60. A zero
    // duration skips the loop, so nothing is divided by zero.
    rect_transform_->owner().set_local_position(Lerp(start_pos, target_pos, t / show_duration));
    co_await NextFrame();
  }
  // The loop ends before the share reaches 1, so the exact target is set here.
  rect_transform_->owner().set_local_position(target_pos);
}

Routine HintView::HandHide() { co_await ChangeColor(image_->color, INVISIBLE, show_duration); }

Routine HintView::ChangeColor(Color start, Color end, float duration) {
  for (float t = 0; t < duration; t += Time::unscaled_delta()) {
    image_->color = Lerp(start, end, t / duration);
    co_await NextFrame();
  }
  image_->color = end;
}

HintController::HintController(const Ref<SceneObject>& parent, Vec3 start_pos, Vec3 end_pos, float inactive_time,
                               const Ref<AnimationClip>& clip, const Ref<Template>& fx) {
  const Ref<SceneObject> hand = ObjectTemplates::New("Prefabs/hand_hint");
  hand->SetParent(parent, Keep::Local);
  hint_hand = hand->GetComponent<HintView>();
  Error::Verify(hint_hand.is_set(), "The template Prefabs/hand_hint has no HintView");
  hint_hand->SetStartAndTargetPos(start_pos, end_pos);
  if (clip) hint_hand->ShowAnimationClip(clip, fx);
  hint_hand->inactive_time = inactive_time;
}

void HintController::Update(float delta_time) {
  // Strictly greater: with inactive_time 2 and steps of 0.5, the fourth call brings time to 2, the
  // fifth to 2.5, and the sixth shows the hand. Must not run after Destroy(), which clears
  // hint_hand.
  if (time > hint_hand->inactive_time) {
    hint_hand->Show();
  } else {
    time += delta_time;
  }
}

void HintController::Release() {
  time = 0;
  if (hint_hand) hint_hand->Hide();
}

void HintController::Destroy() {
  if (hint_hand) hint_hand->owner().Destroy();
  hint_hand = nullptr;
}

}  // namespace mochi
