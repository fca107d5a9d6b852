/*
 * Fills in the contest windows' texts as they open, and animates the counts in one of them. That
 * window's OnShow stores the two numbers and writes them as they are, and StartCounters later runs
 * two routines that rewrite the same labels step by step, so it must come after OnShow. The
 * announcement window instead hands the player on to the play window.
 */
#include "m3/flow/windows/flea_contest_windows.h"

#include "app/engine.h"
#include "app/g.h"
#include "engine/ui/text/label.h"
#include "m3/flow/levels/match_three.h"
#include "ui/text/l.h"

namespace mochi {

REGISTER_WINDOW(FleaContestStartWindow, "windows/fleas/flea_contest_start_window");
REGISTER_WINDOW(FleaCollectAfterM3Window, "windows/fleas/flea_collect_after_m3");
REGISTER_WINDOW(FleaContestOverWindow, "windows/fleas/flea_contest_finish");
REGISTER_WINDOW(FleaContestFailWindow, "windows/fleas/flea_contest_fail_window");

void FleaContestStartWindow::Describe(Description<FleaContestStartWindow>& d) {
  d.Extends<Window>();
  // Bound by name, so the string has to match the one that the window's assets use.
  d.Method("GoToM3", &FleaContestStartWindow::GoToM3);
}

void FleaContestStartWindow::OnShow(uint32_t fleas_collect_goal, std::string duration) {
  SetChildText("panel/content/tf_description",
               L::T("Fleas! Again? Collect {0} fleas for {1} and get a reward!", fleas_collect_goal, duration));
  SetChildText("panel/content/btn_play/tf", L::T("Play"));
}

void FleaContestStartWindow::GoToM3() {
  Close();
  // What follows Close works from the global engine and not from this window's own state.
  const Ref<MatchThree> m3 = G::engine->m3;
  m3->windows->ShowPlayWindow(m3->CreateToken());
}

void FleaCollectAfterM3Window::Describe(Description<FleaCollectAfterM3Window>& d) {
  d.Extends<Window>();
  d.Method("StartCounters", &FleaCollectAfterM3Window::StartCounters);
}

void FleaCollectAfterM3Window::OnShow(uint32_t flea_collected, uint32_t flea_left_to_collect) {
  // Kept as signed numbers because StartCounters subtracts them: 3 left minus 5 collected must
  // give -2 for the clamp to catch, where unsigned numbers would wrap to a huge value.
  flea_collected_ = ToInt(flea_collected);
  flea_left_to_collect_ = ToInt(flea_left_to_collect);
  SetChildText("view/tf_tap_to_continue", L::T("tap to continue"));
  SetChildText("view/collected/tf_label", L::T("Collected"));
  SetChildText("view/left/tf_label", L::T("Left to collect"));
  SetChildText("view/collected/tf_count", flea_collected_);
  SetChildText("view/left/tf_count", flea_left_to_collect_);
}

void FleaCollectAfterM3Window::StartCounters() {
  constexpr float kStepDelay = 0.1f;
  StartRoutine(Counter(GetChild<Label>("view/collected/tf_count"), 0, flea_collected_, kStepDelay));
  // Counts down from what was left before this level's fleas are taken off. With 12 left and 5
  // collected it runs from 12 to 7 while the other label runs from 0 to 5; with 3 left and 5
  // collected it stops at 0.
  StartRoutine(Counter(GetChild<Label>("view/left/tf_count"), flea_left_to_collect_,
                       std::max(flea_left_to_collect_ - flea_collected_, 0), kStepDelay));
}

Routine FleaCollectAfterM3Window::Counter(Ref<Label> text, int start_value, int end_value, float delay) {
  // Steps of one in the right direction are sure to land on end_value, which the loop's != test
  // relies on. Equal values skip the loop.
  const int step = end_value > start_value ? 1 : -1;
  for (int value = start_value; value != end_value; value += step) {
    text->set_text(std::to_string(value));
    // Unscaled time keeps the count's pace the same when the game's time is slowed or stopped.
    co_await WaitSeconds(delay, TimeMode::Unscaled);
  }
  // The loop ends before it writes end_value. From 0 to 3 it shows 0, 1 and 2 for a delay apiece,
  // and this line shows the 3.
  text->set_text(std::to_string(end_value));
}

void FleaContestOverWindow::OnShow(uint32_t fleas_goal) {
  SetChildText("view/tf_tap_to_continue", L::T("tap to continue"));
  SetChildText("view/tf_header/tf", L::T("Excellent"));
  SetChildText("view/tf_description", L::T("You have completed the task"));
  // Shows the goal as passed in, at once and without a counting routine.
  SetChildText("view/counter/tf_flea_counter", fleas_goal);
}

void FleaContestFailWindow::OnShow() {
  SetChildText(
      "panel/content/description",
      L::T("Time's up. It was me who got rid your kitten of fleas! I’m sure, next time you’ll be quicker and do "
           "your best!"));
}

}  // namespace mochi
