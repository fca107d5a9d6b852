/*
 * Draws progress in the quest window: a bar with gifts along it and a row of paws that can be lit,
 * put away or replaced by an animated one. The bar and its gifts share BarWidth, which keeps a
 * gift in line with the bar's end at the same progress. The animations work from state set
 * earlier: SetTaskFinishMode prepares the flying paw before PlayGetPawRoutine, and next_progress
 * has to be set before PlayProgressIncrease.
 */
#include "quests/windows/quest_progress.h"

#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "quests/hints/text_hint_view.h"
#include "ui/text/l.h"

namespace mochi {
namespace {

// Serves for widths and for progress alike, so progress below 0.01 counts as none.
bool NearZero(float value) { return std::abs(value) < 0.01f; }

}  // namespace

REGISTER_COMPONENT(PawView);
REGISTER_COMPONENT(PawsIndicator);
REGISTER_COMPONENT(QuestProgressView);

void PawView::Describe(Description<PawView>& d) {
  d.Field("enabled_state", &PawView::enabled_state_).Required();
  d.Field("disabled_state", &PawView::disabled_state_).Required();
}

void PawView::Enable(bool enabled) {
  enabled_ = enabled;
  enabled_state_->SetActive(enabled);
  disabled_state_->SetActive(!enabled);
}

// The value of enabled() stays as it was; only a later call to Enable makes the paw visible again.
void PawView::HideInPlace() {
  enabled_state_->SetActive(false);
  disabled_state_->SetActive(false);
}

void PawsIndicator::Describe(Description<PawsIndicator>& d) {
  d.Field("pf_hint", &PawsIndicator::pf_hint_).Required();
  d.Field("hint_point", &PawsIndicator::hint_point_).Required();
  d.Field("pf_get_paw", &PawsIndicator::pf_get_paw_).Required();
  d.Method("OnClick", &PawsIndicator::OnClick);
}

// Inactive paws are included because SetActivePaws turns paws on as well as off, and has to reach
// those that start out hidden.
void PawsIndicator::OnCreate() { paws_ = GetComponentsInChildren<PawView>(Inactive::Include); }

// With five paws in the row, a count of 3 and 2 active, the first two are lit, the third is dark
// and the last two are put away. Owning more than the count does no harm, as the surplus paws are
// not shown.
void PawsIndicator::SetActivePaws(uint32_t count, uint32_t active) {
  for (uint32_t i = 0; i < paws_.size(); ++i) {
    paws_[i]->owner().SetActive(i < count);
    paws_[i]->Enable(i < active);
  }
}

void PawsIndicator::OnClick() {
  if (has_hint()) return;
  const Ref<SceneObject> hint = Instantiate(pf_hint_, hint_point_);
  hint_ = hint;
  hint->GetComponent<TextHintView>()->SetText(L::T("Complete Match-3 levels and receive paws"));
}

void PawsIndicator::HideHint() {
  if (has_hint()) hint_->Destroy();
}

// SetActivePaws has to run first, since the search goes by which paws are shown.
void PawsIndicator::SetTaskFinishMode() {
  task_finish_mode_ = true;
  // Were the paw's object put away, the row would close up under the paw that flies in.
  for (auto paw = paws_.rbegin(); paw != paws_.rend(); ++paw) {
    // Searching from the end passes over the paws beyond the task's cost: with 3 shown of 5, the
    // third one is hidden and becomes the landing place.
    if (!(*paw)->owner().active_self()) continue;
    (*paw)->HideInPlace();
    landing_place_ = *paw;
    break;
  }
  const Ref<SceneObject> get_paw = Instantiate(pf_get_paw_, object());
  // Created ahead of time but kept out of sight until PlayGetPawRoutine.
  get_paw->SetActive(false);
  get_paw_ = get_paw->GetComponent<ClipPlayer>();
}

Routine PawsIndicator::PlayGetPawRoutine() {
  const Ref<ClipPlayer> clip = get_paw_;
  // Without a prior SetTaskFinishMode there is no clip, and the routine ends at once.
  if (!clip) co_return;
  clip->owner().SetActive(true);
  if (landing_place_) {
    const auto centre_x = [](SceneObject& object) {
      const auto corners = RectTransform::Of(object).world_corners();
      return (corners[0].x + corners[2].x) * 0.5f;
    };
    // Only x is corrected, by the distance between the two centres: from 100 to 120 the clip moves
    // by 20.
    clip->owner().Move({centre_x(landing_place_->owner()) - centre_x(clip->owner()), 0, 0});
  }
  clip->Play();
  // The clip may be destroyed with its window while it plays, so it is tested before each use.
  co_await WaitWhile([clip] { return clip && clip->is_playing(); });
}

void QuestProgressView::Describe(Description<QuestProgressView>& d) {
  d.Field("bar", &QuestProgressView::bar_).Required();
  d.Field("small_gift", &QuestProgressView::small_gift_).Required();
  d.Field("large_gift", &QuestProgressView::large_gift_).Required();
  d.Field("min_width", &QuestProgressView::min_width);
  d.Field("max_width", &QuestProgressView::max_width);
  d.Field("progress_change_time", &QuestProgressView::progress_change_time);
  d.Field("progress_curve", &QuestProgressView::progress_curve);
}

float QuestProgressView::max_width_or_own() const {
  return NearZero(max_width) ? RectTransform::Of(owner()).size().x : max_width;
}

void QuestProgressView::SetBarWidth(float width) {
  RectTransform& bar = RectTransform::Of(*bar_);
  bar.set_size({width, bar.size().y});
}

void QuestProgressView::SetProgress(float p) {
  progress = std::clamp(p, 0.0f, 1.0f);
  // BarWidth(0) is min_width and not zero, so a bar at no progress has to be hidden or a stub
  // would show. With widths from 46 to 446, a progress of 0.5 gives 46 + 400 * 0.5 = 246.
  bar_->SetActive(!NearZero(p));
  if (!NearZero(p)) SetBarWidth(BarWidth(progress));
}

void QuestProgressView::PlaceGift(RectTransform& gift, float p) const {
  const Vec3 at = gift.owner().local_position();
  // Shifts the gift left by half its width from the bar's end: at a bar width of 246, a gift 40
  // wide is placed at 226.
  gift.owner().set_local_position({BarWidth(p) - gift.size().x * 0.5f, at.y, at.z});
}

// The last position belongs to the large gift and the ones before it to small gifts, so {0.3, 0.6,
// 1} makes two small and one large. Gifts from an earlier call are destroyed first, so repeated
// calls do not pile them up.
void QuestProgressView::SetGiftPositions(const std::vector<float>& positions) {
  for (const Link<SceneObject>& gift : std::exchange(small_gifts_, {})) {
    if (gift) gift->Destroy();
  }
  if (positions.empty()) return large_gift_->SetActive(false);
  for (size_t i = 0; i + 1 < positions.size(); ++i) {
    const Ref<SceneObject> gift = Instantiate(small_gift_, small_gift_->parent());
    gift->SetActive(true);
    PlaceGift(RectTransform::Of(*gift), positions[i]);
    small_gifts_.push_back(gift);
  }
  large_gift_->SetActive(true);
  PlaceGift(RectTransform::Of(*large_gift_), positions.back());
}

Routine QuestProgressView::PlayProgressIncrease() {
  // SetProgress hides the bar at zero, so it has to be shown before it can grow.
  bar_->SetActive(true);
  const float begin = BarWidth(progress);
  const float end = BarWidth(next_progress);
  // A duration of zero skips the loop, and with it the division by that duration.
  for (float t = 0; t < progress_change_time; t += Time::unscaled_delta()) {
    SetBarWidth(begin + (end - begin) * progress_curve.Evaluate(t / progress_change_time));
    co_await NextFrame();
  }
  // The last frame of the loop falls short of the full time, so the final width is set exactly
  // here.
  SetBarWidth(end);
}

}  // namespace mochi
