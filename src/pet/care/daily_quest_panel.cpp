/*
 * Draws a daily quest as a list of task lines and reward rows in a panel that switches between a
 * collapsed and an expanded shape. Init empties the list and has BuildStage fill it from
 * templates, stage by stage, then ChangeViewMode passes the shape on to the lines and rows. Each
 * task line subscribes to its own task, so progress reaches it without a rebuild, while the line's
 * template and the granted state of rewards are fixed when the list is built. The panel itself
 * polls the quest for the time left in OnStep.
 */
#include "pet/care/daily_quest_panel.h"

#include "core/scene/hierarchy.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "quests/daily/daily_quest.h"
#include "quests/daily/daily_quest_manager.h"
#include "quests/hints/loadable_image.h"
#include "ui/object_templates.h"
#include "ui/text/l.h"
#include "ui/text/time_util.h"

namespace mochi {

REGISTER_COMPONENT(DailyRewardView);
REGISTER_COMPONENT(DailyRewardPanelView);
REGISTER_COMPONENT(DailyTaskView);
REGISTER_COMPONENT(DailyQuestPanel);

void DailyRewardView::Describe(Description<DailyRewardView>& d) {
  d.Field("icon", &DailyRewardView::icon_).Required();
  d.Field("count_panel", &DailyRewardView::count_panel_).Required();
}

// A granted reward leaves its place empty: the icon is switched off and the text cleared, and
// category and count are not used. Otherwise a count of 5 reads "x5".
void DailyRewardView::SetupView(EnumDailyQuestReward category, uint32_t count, bool is_reward_granted) {
  if (is_reward_granted) {
    count_panel_->set_text("");
    icon_->owner().SetActive(false);
    return;
  }
  count_panel_->set_text(Format("x{0}", count));
  icon_->owner().SetActive(true);
  icon_->SetSprite(DailyQuestExtensions::GetRewardIconPath(category));
}

void DailyRewardPanelView::Describe(Description<DailyRewardPanelView>& d) {
  d.Field("reward_view", &DailyRewardPanelView::reward_view_).Required();
  d.Field("reward_panel", &DailyRewardPanelView::reward_panel_).Required();
  // Not required, unlike the two above, which is why the mark is tested before use.
  d.Field("completion_mark", &DailyRewardPanelView::completion_mark_);
}

// Adds to what the row already holds and clears nothing, so it expects a freshly made panel, as in
// BuildStage. It also has to run before VisibleMode or HiddenMode, since PlaceMark reads the
// granted flag and the scale stored here.
void DailyRewardPanelView::InitializeRewards(const std::vector<DailyQuestReward>& rewards, bool is_reward_granted) {
  for (const DailyQuestReward& reward : rewards) {
    const Ref<SceneObject> made = ObjectTemplates::New(reward_view_);
    made->SetParent(reward_panel_->object(), Keep::Local);
    made->GetComponent<DailyRewardView>()->SetupView(reward.category, reward.count, is_reward_granted);
  }
  is_reward_granted_ = is_reward_granted;
  if (const Ref<RectTransform> mark = completion_mark_) mark->owner().SetActive(is_reward_granted);
  const Ref<RectTransform> own = owner().GetComponentInParent<RectTransform>();
  parent_local_scale_ = own ? own->owner().local_scale() : Vec3(1, 1, 1);
}

void DailyRewardPanelView::VisibleMode() {
  reward_panel_->owner().SetActive(true);
  PlaceMark(DailyQuestExtensions::COMPLETION_MARK_VISIBLE_POS);
}

void DailyRewardPanelView::HiddenMode() {
  reward_panel_->owner().SetActive(false);
  PlaceMark(DailyQuestExtensions::COMPLETION_MARK_HIDDEN_POS);
}

// Divides the stored scale out of the position. With a scale of 2, a position of (100, 40) is set
// as (50, 20), which the scaling brings back to (100, 40). Does nothing for rewards not yet
// granted, whose mark is switched off.
void DailyRewardPanelView::PlaceMark(Vec2 position) {
  const Ref<RectTransform> mark = completion_mark_;
  if (!mark || !is_reward_granted_) return;
  mark->set_anchored_position({position.x / parent_local_scale_.x, position.y / parent_local_scale_.y});
}

void DailyTaskView::Describe(Description<DailyTaskView>& d) {
  d.Field("icon", &DailyTaskView::icon_).Required();
  d.Field("count", &DailyTaskView::count_).Required();
  d.Field("completion_mark", &DailyTaskView::completion_mark_);
  d.Field("todo_mark", &DailyTaskView::todo_mark_);
  d.Field("todo_tick", &DailyTaskView::todo_tick_);
  d.Field("task_text", &DailyTaskView::task_text_).Required();
  d.Field("text_panel", &DailyTaskView::text_panel_).Required();
}

// Skips links whose row is gone and falls back on the container of the whole list, which is also
// what a caller gets before Init.
Ref<RectTransform> DailyQuestPanel::first_gift() const {
  for (const Link<DailyRewardPanelView>& view : reward_panel_views_) {
    if (view) return view->GetComponent<RectTransform>();
  }
  return tasks_container_;
}

void DailyTaskView::SetupView(std::string_view icon_path, const Ref<DailyQuestTask>& task) {
  task_ = task;
  task_->on_event.Subscribe(this, &DailyTaskView::UpdateCount);
  is_completed_ = task_->IsComplete();
  task_text_->set_text(task_->text());
  icon_->SetSprite(icon_path);
  UpdateCount(*task_);
}

// A wish granted while the list is open is marked at once.
void DailyTaskView::UpdateCount(DailyQuestTask& task) {
  is_completed_ = task.IsComplete();
  if (const Ref<RectTransform> mark = completion_mark_) mark->owner().SetActive(is_completed_);
  // Only switched off here. Switching the text on is left to SetMode, which goes by the same
  // is_completed_.
  if (is_completed_) task_text_->owner().SetActive(false);
  count_->set_text(Format("{0}/{1}", task.current_progress, task.max_progress));
  // A task at 2 of 5 shows "2/5"; an unfinished task with a single step shows the to-do mark in
  // place of a count, and a completed one shows neither.
  count_->owner().SetActive(!is_completed_ && task.max_progress != 1);
  if (const Ref<RectTransform> todo = todo_mark_) todo->owner().SetActive(!is_completed_ && task.max_progress == 1);
  if (const Ref<SceneObject> tick = todo_tick_) tick->SetActive(task.current_progress >= task.max_progress);
}

void DailyTaskView::VisibleMode() { SetMode(true); }

void DailyTaskView::HiddenMode() { SetMode(false); }

void DailyTaskView::SetMode(bool visible) {
  text_panel_->SetActive(visible);
  task_text_->owner().SetActive(!is_completed_);
}

void DailyTaskView::OnDestroy() {
  // The task can outlive this line, for instance when Init rebuilds the list, so it must not keep
  // a handler into a destroyed view.
  if (task_) task_->on_event.Unsubscribe(this, &DailyTaskView::UpdateCount);
}

void DailyQuestPanel::Describe(Description<DailyQuestPanel>& d) {
  using Self = DailyQuestPanel;
  d.Field("notepad_button", &Self::notepad_button_).Required();
  d.Field("panel", &Self::panel_).Required();
  d.Field("tasks_container", &Self::tasks_container_).Required();
  d.Field("tasks_list", &Self::tasks_list_).Required();
  d.Field("timer", &Self::timer_).Required();
  d.Field("title", &Self::title_).Required();
  d.Field("active_task", &Self::active_task_).Required();
  d.Field("inactive_task", &Self::inactive_task_).Required();
  d.Field("completed_task", &Self::completed_task_).Required();
  d.Field("reward_panel", &Self::reward_panel_).Required();
  d.Field("scrollrect", &Self::scrollrect_).Required();
}

void DailyQuestPanel::OnCreate() {
  notepad_button_->on_click.Subscribe(this, &DailyQuestPanel::ChangeViewMode);
  title_->set_text(L::T("Daily quest"));
}

void DailyQuestPanel::Init(const Ref<DailyQuest>& quest) {
  quest_ = quest;
  const bool mandatory = quest_->IsMandatory();
  timer_->owner().SetActive(!mandatory);
  title_->GetComponent<RectTransform>()->set_anchored_position(mandatory ? MANDATORY_QUEST_TITLE_POS
                                                                         : COMMON_QUEST_TITLE_POS);
  // Both lists are emptied along with the old children, so that entry_count and ChangeViewMode
  // deal with the new build alone.
  task_views_.clear();
  reward_panel_views_.clear();
  TransformExtensions::DestroyChildren(tasks_list_->object());
  for (const Ref<DailyQuestStage>& stage : quest_->stages) BuildStage(*stage);
  scrollrect_->set_vertical_position(1);
  // ChangeViewMode flips the state, so claiming to be expanded makes it collapse, and it also
  // brings the new lines into that shape.
  is_hidden_ = false;
  ChangeViewMode();
}

void DailyQuestPanel::BuildStage(const DailyQuestStage& stage) {
  const bool activated = stage.status() != EnumDailyQuestStageStatus::INACTIVE;
  for (const Ref<DailyQuestTask>& task : stage.tasks) {
    // The stage outranks the task: while it is inactive, even a complete task gets the inactive
    // line.
    const Ref<Template>& line = activated && task->IsComplete() ? completed_task_
                                : !activated                    ? inactive_task_
                                                                : active_task_;
    const Ref<SceneObject> made = ObjectTemplates::New(line);
    made->SetParent(tasks_list_->object(), Keep::Local);
    const Ref<DailyTaskView> view = made->GetComponent<DailyTaskView>();
    view->SetupView(DailyQuestExtensions::GetTaskIconPath(task->category), task);
    task_views_.push_back(view);
  }
  const Ref<SceneObject> made = ObjectTemplates::New(reward_panel_);
  made->SetParent(tasks_list_->object(), Keep::Local);
  const Ref<DailyRewardPanelView> rewards = made->GetComponent<DailyRewardPanelView>();
  rewards->InitializeRewards(stage.rewards, stage.status() == EnumDailyQuestStageStatus::COMPLETED);
  reward_panel_views_.push_back(rewards);
}

void DailyQuestPanel::ChangeViewMode() {
  const bool expanding = is_hidden_;
  panel_->set_size(expanding ? SHOWED_SIZE : HIDDEN_SIZE);
  panel_->set_anchored_position(expanding ? SHOWED_ANCHORED_POS : HIDDEN_ANCHORED_POS);
  // The list's edge moves by as much as the panel's width changes. Growth is (240, 0), so
  // expanding gives 50 + 240 = 290 and collapsing gives 290 - 240 = 50, with 155 unchanged.
  const Vec2 growth = SHOWED_SIZE - HIDDEN_SIZE;
  const Vec2 offset = expanding ? CONTAINER_OFFSET_HIDDEN_SIZE + growth : CONTAINER_OFFSET_SHOWED_SIZE - growth;
  tasks_container_->set_offset_max({offset.x, offset.y});
  title_->owner().SetActive(expanding);
  for (const Link<DailyTaskView>& view : task_views_) {
    if (!view) continue;
    expanding ? view->VisibleMode() : view->HiddenMode();
  }
  for (const Link<DailyRewardPanelView>& view : reward_panel_views_) {
    if (!view) continue;
    expanding ? view->VisibleMode() : view->HiddenMode();
  }
  is_hidden_ = !is_hidden_;
}

void DailyQuestPanel::OnPointerClick(const PointerEvent&) {
  if (!change_view_disabled_) ChangeViewMode();
}

void DailyQuestPanel::OnStep() {
  // A mandatory quest needs no countdown, as Init has switched its timer off.
  if (!quest_ || quest_->IsMandatory()) return;
  timer_->set_text(TimeUtil::FormatTime(quest_->GetRemainingTime(), /*always_show_seconds=*/true, /*blink=*/true));
}

}  // namespace mochi
