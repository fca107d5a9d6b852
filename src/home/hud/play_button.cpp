/*
 * Runs the button that leads to the next level: its idle animation, its level number and skin, and
 * its click. Every step advances an idle timer while the button is enabled and no window is
 * visible, and refreshes the label when the level has changed. A click ends in the game-over
 * window when no levels are left, and otherwise in a routine that waits for the room's hint to go
 * before it shows the play window.
 */
#include "home/hud/play_button.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "engine/animation/clip_player.h"
#include "engine/input/input.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "home/hud/home_quest_manager.h"
#include "home/hud/tutorial_arrow_manager.h"
#include "home/screen/in_room_screen.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/windows/result_windows.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// With angle 0 the arrow points right, so a tip asked for 100 units left of the centre has its
// body further out to the left.
constexpr Vec2 kArrowOffset{-100, 0};

}  // namespace

REGISTER_COMPONENT(PlayButton);

void PlayButton::Describe(Description<PlayButton>& d) {
  d.Field("animation_delay", &PlayButton::animation_delay_);
  d.Field("tutorial_animation_delay", &PlayButton::tutorial_animation_delay_);
  d.Field("view", &PlayButton::view_).Required();
  d.Field("normal_skin", &PlayButton::normal_skin_).Required();
  d.Field("hard_skin", &PlayButton::hard_skin_).Required();
  d.Field("animation", &PlayButton::animation_).Required();
  d.Field("tf_level", &PlayButton::tf_level_).Required();
  d.Field("button", &PlayButton::button_).Required();
  d.Field("font", &PlayButton::font_);
  d.Field("hard_level_font", &PlayButton::hard_level_font_);
}

void PlayButton::SetActive(bool active) { button_->set_enabled(active); }

void PlayButton::OnCreate() {
  // The delay is chosen once, so a tutorial that ends later does not change it for this button.
  delay_ = TutorialManager::IsRunning() ? tutorial_animation_delay_ : animation_delay_;
  button_->on_click.Subscribe(this, &PlayButton::OnClick);
}

void PlayButton::OnStep() {
  // While a window is visible or the button is disabled, the timer stands still; it is not reset.
  if (button_->enabled() && !G::windows->HasAnyVisible()) UpdateAttention();
  UpdateLevel();
}

void PlayButton::UpdateAttention() {
  time_ += Time::delta();
  // A press restarts the wait. StartAnimation sets the delay to 0, which turns this branch off.
  if (Input::WentDown() && delay_ > 0) return StopAttention();
  if (time_ <= delay_) return;
  // The clip is started again whenever it has ended, so the call goes on until a press.
  if (!animation_->is_playing()) animation_->Play();
  if (TutorialManager::IsRunning())
    G::windows->GetArrowManager()->SetArrow(GetComponent<RectTransform>(), kArrowOffset, 0);
}

void PlayButton::StopAttention() {
  // The reset comes before the early return, so that a press during the wait counts as well.
  time_ = 0;
  if (!animation_->is_playing()) return;
  animation_->Stop();
  if (TutorialManager::IsRunning()) G::windows->GetArrowManager()->HideArrow();
  // The clip can be stopped halfway, which would leave the view turned or scaled.
  view_->set_local_euler(kZero);
  view_->set_local_scale(kOne);
}

void PlayButton::UpdateLevel() {
  const MatchThree& m3 = *G::engine->m3;
  // The level is counted from 0 and shown from 1: level 0 reads "1".
  const uint32_t level = m3.CurrentMainLevel() + 1;
  // shown_level_ starts empty, so the first step always fills in the label. After that the skins
  // are chosen again only when the number changes.
  if (std::exchange(shown_level_, level) == level) return;
  tf_level_->set_text(std::to_string(level));
  if (m3.IsNoMoreLevels()) return;

  const bool is_hard = m3.IsLevelHard();
  normal_skin_->object()->SetActive(!is_hard);
  hard_skin_->object()->SetActive(is_hard);
  tf_level_->style = is_hard ? hard_level_font_ : font_;
  button_->target_graphic = is_hard ? hard_skin_ : normal_skin_;
}

void PlayButton::OnClick() {
  Analytics::SendGuiEvent("play_button", "click");
  // A task that is about to run must not find the player on a board.
  if (G::engine->quest_manager->is_awaiting_task_processing()) return;
  if (G::engine->m3->IsNoMoreLevels()) {
    G::windows->ShowWindow<GameoverWindow>();
  } else if (!show_window_running_) {
    StartRoutine(ShowStartWindow());
  }
}

Routine PlayButton::ShowStartWindow() {
  show_window_running_ = true;
  // The flag blocks further clicks during the wait, and is cleared however the routine ends, even
  // by an exception.
  const ScopeExit done([this] { show_window_running_ = false; });
  co_await WaitWhile([] {
    // The screen is looked up at each check, and the wait also ends if there is none.
    const Ref<InRoomScreen> screen = InRoomScreen::Current();
    return screen && screen->GetHomeQuestManager()->has_hint();
  });
  G::engine->m3->windows->ShowPlayWindow(G::engine->m3->CreateToken());
}

}  // namespace mochi
