/*
 * Shows a short hint with the number of fleas left when its button is tapped, along with the
 * remaining time if asked to. Setup stores the numbers, OnStart connects the button and fetches
 * the clock, and OnStep refreshes the countdown and hides the hint after its duration.
 */
#include "quests/contests/flea_view.h"

#include "app/engine.h"
#include "app/g.h"
#include "core/time_service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "ui/text/l.h"
#include "ui/text/time_util.h"

namespace mochi {

REGISTER_COMPONENT(FleaView);

void FleaView::Describe(Description<FleaView>& d) {
  d.Field("hint", &FleaView::hint_).Required();
  d.Field("btn_flea_tip", &FleaView::btn_flea_tip_).Required();
  d.Field("flea_left", &FleaView::flea_left_).Required();
  d.Field("timer_tf", &FleaView::timer_tf_).Required();
  d.Field("hint_duration", &FleaView::hint_duration_);
}

// An open hint keeps its old flea count, as that text is written only when a hint opens.
void FleaView::Setup(uint32_t count, uint32_t end_time, bool need_to_show_time, uint32_t longest) {
  fleas_left_ = count;
  end_time_ = end_time;
  longest_ = longest;
  need_to_show_time_ = need_to_show_time;
  timer_tf_->object()->SetActive(need_to_show_time);
}

void FleaView::OnStart() {
  btn_flea_tip_->on_click.Subscribe(this, &FleaView::OnTap);
  clock_ = G::engine->time;
}

void FleaView::OnTap() { ShowHint(L::T("fleas left ") + std::to_string(fleas_left_)); }

bool FleaView::IsHintShown() const { return hint_->active_self(); }

void FleaView::ShowHint(const std::string& text) {
  // A tap while the hint is open changes nothing, so it does not prolong it either.
  if (IsHintShown()) return;
  hint_->SetActive(true);
  flea_left_->set_text(text);
}

// The clock is fetched in OnStart; until then a stamp of 0 stands in for it.
uint32_t FleaView::SecondsLeft() const { return TimeLeftUntil(end_time_, longest_, clock_ ? clock_->stamp() : 0); }

void FleaView::OnStep() {
  if (!IsHintShown()) return;
  // The timer advances only while the hint is shown and is reset on hiding, so the next hint gets
  // its full time. With a duration of 3 and steps of 0.5, six steps bring it to 3 and the seventh
  // hides the hint.
  if (hint_timer_ >= static_cast<float>(hint_duration_)) {
    hint_timer_ = 0;
    hint_->SetActive(false);
    return;
  }
  if (need_to_show_time_) {
    timer_tf_->set_text(TimeUtil::FormatTime(SecondsLeft(), /*always_show_seconds=*/true, /*blink=*/true));
  }
  hint_timer_ += Time::delta();
}

}  // namespace mochi
