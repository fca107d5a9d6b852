/*
 * Shows a level's goals in a window that a tap or a timed routine can close. OnShow passes the
 * goals to the list, which fills one tile per goal, and hard levels swap in their own materials on
 * the way down.
 */
#include "m3/flow/goals/goal_window.h"

#include "engine/render/material.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "m3/flow/levels/match_three_goal.h"
#include "ui/ui.h"

namespace mochi {

REGISTER_WINDOW(GoalWindow, "windows/pop_up_level_goals/pop_up_level_goals");
REGISTER_COMPONENT(PopUpGoalListView);
REGISTER_COMPONENT(PopUpGoalView);

void GoalWindow::Describe(Description<GoalWindow>& d) {
  d.Extends<Window>();
  d.Field("hard_level_material", &GoalWindow::hard_level_material_);
  d.Field("view", &GoalWindow::view_).Required();
}

void GoalWindow::OnShow(HList<Ref<MatchThreeGoal>> goals, bool is_level_hard) {
  // Only the hard case sets a material; otherwise the view keeps the one it has.
  if (is_level_hard) view_->material = hard_level_material_;
  GetChild<PopUpGoalListView>("view/goal_list")->SetGoals(goals, is_level_hard);
}

void GoalWindow::OnStep() {
  // A tap and CloseLater can both want to close the window. Each checks first, so whichever comes
  // second does nothing.
  if (PlayerTapped() && !is_closed()) Close();
}

Routine GoalWindow::CloseLater() {
  co_await WaitSeconds(SHOW_DURATION);
  if (!is_closed()) Close();
}

void PopUpGoalListView::Describe(Description<PopUpGoalListView>& d) {
  d.Field("goals_views", &PopUpGoalListView::goals_views_);
  d.Field("hard_level_text_material", &PopUpGoalListView::hard_level_text_material_);
}

void PopUpGoalListView::SetGoals(const HList<Ref<MatchThreeGoal>>& goals, bool is_level_hard) {
  for (int i = 0; i < std::ssize(goals_views_); ++i) {
    // Tiles beyond the goals are switched off without being filled, and goals beyond the tiles are
    // not shown. With 4 tiles and 2 goals, tiles 0 and 1 are filled and tiles 2 and 3 go inactive.
    if (i < goals.Count()) goals_views_[i]->SetGoal(*goals[i], is_level_hard, hard_level_text_material_);
    goals_views_[i]->owner().SetActive(i < goals.Count());
  }
}

void PopUpGoalView::Describe(Description<PopUpGoalView>& d) {
  d.Field("goal_image", &PopUpGoalView::goal_image_).Required();
  d.Field("goal_count", &PopUpGoalView::goal_count_).Required();
}

void PopUpGoalView::SetGoal(const MatchThreeGoal& goal, bool is_level_hard, const Ref<TextStyle>& level_text_material) {
  UI::SetIcon(goal_image_, MatchThreeGoalExtensions::GetIconSprite(goal), true);
  goal_count_->set_text(std::to_string(goal.value));
  if (is_level_hard) goal_count_->style = level_text_material;
}

}  // namespace mochi
