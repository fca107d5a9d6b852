/*
 * Draws goals as tiles and counts coins after a win. A tile remembers the type, subtype and number
 * it last showed, and redraws the icon only when the goal's identity changes and the label only
 * when the number does. GoalsView builds fresh tiles for each redraw, while CoinTarget adds up the
 * rewards it is given.
 */
#include "m3/flow/goals/goal_view.h"

#include "core/scene/components.h"
#include "core/scene/hierarchy.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "m3/core/goals/level_target.h"
#include "m3/flow/levels/match_three_goal.h"
#include "ui/sound/audio_assistant.h"
#include "ui/ui.h"

namespace mochi {
namespace {

void Bump(ClipPlayer& player) {
  // Rewinding lets a hit that arrives during the clip start it again from the beginning.
  player.Rewind("Hit");
  player.Play("Hit");
}

}  // namespace

REGISTER_COMPONENT(GoalView);
REGISTER_COMPONENT(GoalsView);
REGISTER_COMPONENT(CoinTarget);

void GoalView::Describe(Description<GoalView>& d) {
  d.Field("icon", &GoalView::icon_).Required();
  d.Field("completed_mark", &GoalView::completed_mark_).Required();
  d.Field("tf_remaining_amount", &GoalView::tf_remaining_amount_).Required();
  d.Field("animation", &GoalView::animation_).Required();
}

bool GoalView::Shows(const MatchThreeGoal& goal) const {
  // The type is empty until the first SetGoal, so a new tile matches no goal and gets its icon
  // then.
  return goal_type_ == goal.GetType() && goal_color_ == goal.subtype;
}

void GoalView::SetGoal(const MatchThreeGoal& goal) {
  if (!Shows(goal)) {
    goal_type_ = goal.GetType();
    goal_color_ = goal.subtype;
    UI::SetIcon(icon_, MatchThreeGoalExtensions::GetIconSprite(goal));
    if (goal_type_ == EnumMatchThreeGoal::Color) owner().set_name(Format("ColorTargetItem{0}", goal_color_));
  }
  UpdateView(goal);
}

void GoalView::UpdateView(const MatchThreeGoal& goal) {
  completed_mark_->SetActive(goal.reached);
  if (goal.reached) return tf_remaining_amount_->set_text("");
  if (goal.value == shown_value_) return;
  // Has to come before the stored number is replaced. The first number, say 12, is above the
  // initial -1 and causes no bump; going from 12 to 11 does, and a rise changes only the text.
  if (goal.value < shown_value_) Bump(*animation_);
  shown_value_ = goal.value;
  tf_remaining_amount_->set_text(std::to_string(shown_value_));
}

void GoalView::Hide() { animation_->Play(); }

void GoalsView::Describe(Description<GoalsView>& d) {
  d.Field("goal_template", &GoalsView::goal_template_).Required();
  d.Field("goals_parent", &GoalsView::goals_parent_).Required();
}

void GoalsView::Redraw(const LevelTarget& level_target) {
  // Clears everything under the parent, so repeated redraws don't pile up tiles.
  TransformExtensions::DestroyChildren(goals_parent_);
  for (const Ref<MatchThreeGoal>& goal : level_target.goals) {
    EnsureComponent<IGoalView>(Instantiate(goal_template_, goals_parent_))->SetGoal(*goal);
  }
}

void CoinTarget::Describe(Description<CoinTarget>& d) {
  d.Field("animation", &CoinTarget::animation_).Required();
  d.Field("text_amount", &CoinTarget::text_amount_).Required();
}

void CoinTarget::Show() {
  text_amount_->set_text("");
  animation_->Play();
}

void CoinTarget::AddReward(uint32_t reward) {
  // Shares of 33, 33 and 34 show as 33, 66 and 100.
  reward_amount_ += reward;
  text_amount_->set_text(std::to_string(reward_amount_));
  Bump(*animation_);
  AudioAssistant::TryShot("coin");
}

}  // namespace mochi
