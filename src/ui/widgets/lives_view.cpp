/*
 * Polls the lives in each step, condenses them into a ShownState, and touches the labels when that
 * differs from the state last drawn. The link to the lives is held between OnEnable and OnDisable.
 */
#include "ui/widgets/lives_view.h"

#include "app/engine.h"
#include "app/g.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/lives/lives.h"
#include "m3/flow/windows/buy_lives_window.h"
#include "ui/text/l.h"
#include "ui/text/time_util.h"
#include "ui/window_layer.h"

namespace mochi {

REGISTER_COMPONENT(LivesView);

void LivesView::Describe(Description<LivesView>& d) {
  d.Field("button_add", &LivesView::button_add_).Required();
  d.Field("tf_amount", &LivesView::tf_amount_).Required();
  d.Field("tf_time", &LivesView::tf_time_).Required();
  d.Field("infinite_icon", &LivesView::infinite_icon_).Required();
}

void LivesView::OnCreate() { button_add_->on_click.Subscribe(this, &LivesView::ShowBuyLives); }

void LivesView::OnEnable() {
  m3_lives_ = G::engine->m3->lives;
  // An empty state equals no ShownState, so the first step after enabling always draws.
  shown_state_.reset();
}

void LivesView::OnStep() {
  if (!m3_lives_) return;
  const ShownState state = ReadState();
  // Stores the new state and compares the old one in a single step.
  if (std::exchange(shown_state_, state) != state) Draw(state);
}

LivesView::ShownState LivesView::ReadState() const {
  const Lives& lives = *m3_lives_;
  // Unlimited play is tested first and hides the other two cases. Fields left out keep their
  // defaults, so a change in the amount during unlimited play causes no redraw.
  if (lives.IsInfiniteLifeActive()) return {.infinite = true, .seconds = lives.GetInfiniteLifeDuration()};
  if (!lives.CanBuy()) return {.amount = lives.GetAmount()};
  return {.can_buy = true, .amount = lives.GetAmount(), .seconds = lives.SecondsUntilNextLife()};
}

void LivesView::Draw(const ShownState& state) {
  infinite_icon_->SetActive(state.infinite);
  button_add_->object()->SetActive(state.can_buy);
  tf_amount_->object()->SetActive(!state.infinite);
  tf_amount_->set_text(std::to_string(state.amount));
  if (state.infinite) {
    tf_time_->set_text(FormatInfiniteTime(state.seconds));
  } else if (state.can_buy) {
    tf_time_->set_text(TimeUtil::FormatTime(state.seconds, /*always_show_seconds=*/true, /*blink=*/false));
  } else {
    tf_time_->set_text_to_translate("Max");
  }
}

// 3599 seconds give 59 minutes and 59 seconds. 7260 give 121 minutes, so 2 hours and 1 minute, and
// the seconds are dropped.
std::string LivesView::FormatInfiniteTime(uint32_t seconds) {
  const uint32_t minutes = seconds / 60;
  if (minutes < 60) return Format("{0:00}:{1:00}", minutes, seconds % 60);
  return L::T("{0}h{1}m", minutes / 60, minutes % 60);
}

void LivesView::ShowBuyLives() {
  // Checked again at the click, because the link is null while the view is disabled.
  if (m3_lives_ && m3_lives_->CanBuy()) G::windows->ShowWindow<BuyLivesWindow>(nullptr);
}

}  // namespace mochi
