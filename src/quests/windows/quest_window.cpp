/*
 * Presents a quest's tasks as a scrolling row, with a panel that describes the selected task and a
 * bar for the whole quest. A selection in the row fires on_select, and the window passes the task
 * on to the panel with the current number of paws. In task finish mode the window takes no
 * choices: it plays the paw, then the bar and the completion mark together, and closes itself.
 * That mode has to be set after SetQuestInfo and before Show.
 */
#include "quests/windows/quest_window.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stocks.h"
#include "config/game_settings.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "home/hud/home_quest_manager.h"
#include "quests/hints/loadable_image.h"
#include "quests/messages/messages.h"
#include "quests/windows/quest_progress.h"
#include "ui/text/l.h"

namespace mochi {
namespace {

// A character needs a case here and another in PortraitPositionOf; without one, both throw.
std::string_view PortraitOf(EnumQuestCharacter character) {
  switch (character) {
    case EnumQuestCharacter::GRANNY: return "sprites/hint_icons/icon_granny";
    case EnumQuestCharacter::ALICE: return "sprites/hint_icons/icon_alice";
    case EnumQuestCharacter::JOE: return "sprites/hint_icons/icon_joe";
  }
  Error::Throw(Format("Argument out of range: character = {0}", EnumName(character)));
}

Vec2 PortraitPositionOf(EnumQuestCharacter character) {
  switch (character) {
    case EnumQuestCharacter::GRANNY: return QuestWindow::GRANNY_ICON_POS;
    case EnumQuestCharacter::ALICE:
    case EnumQuestCharacter::JOE: return QuestWindow::JOE_AND_ALICE_ICON_POS;
  }
  Error::Throw(Format("Argument out of range: conf_character = {0}", EnumName(character)));
}

}  // namespace

REGISTER_COMPONENT(TaskView);
REGISTER_COMPONENT(TasksView);
REGISTER_COMPONENT(TaskDescriptionPanel);
REGISTER_WINDOW(QuestWindow, "windows/quest/quest_window");

void TaskView::Describe(Description<TaskView>& d) {
  d.Field("image", &TaskView::image_).Required();
  // Not required, so a task template may do without a mark; SetSelected tests for it.
  d.Field("select_mark", &TaskView::select_mark_);
  d.Method("OnClick", &TaskView::OnClick);
}

void TaskView::SetTask(QuestTaskUIAdapter task) {
  task_ = std::move(task);
  image_->SetSprite(task_.conf->icon_path);
  // A new view starts without its mark; TasksView selects one once the whole row is built.
  Unselect();
}

void TaskView::SetSelected(bool selected) {
  if (select_mark_) select_mark_->SetActive(selected);
}

void TasksView::Describe(Description<TasksView>& d) {
  d.Field("active_task_view", &TasksView::active_task_view_).Required();
  d.Field("completed_task_view", &TasksView::completed_task_view_).Required();
  d.Field("inactive_task_view", &TasksView::inactive_task_view_).Required();
  d.Field("task_container", &TasksView::task_container_).Required();
  d.Field("pf_completion_mark", &TasksView::pf_completion_mark_).Required();
}

// The cell width, padding and container width are measured once here, and SelectView centres tasks
// by these values, so later changes of size are not followed.
void TasksView::OnCreate() {
  scroll_rect_ = GetComponent<ScrollView>();
  canvas_group_ = GetComponent<CanvasGroup>();
  task_container_grid_ = task_container_->GetComponent<GridLayout>();
  cell_width_ = task_container_grid_->cell_size->x;
  cell_padding_ = task_container_grid_->padding->left;
  container_width_ = RectTransform::Of(owner()).size().x;
}

const Ref<Template>& TasksView::TemplateFor(EnumQuestTaskUIStatus status) const {
  switch (status) {
    case EnumQuestTaskUIStatus::INACTIVE: return inactive_task_view_;
    case EnumQuestTaskUIStatus::ACTIVE: return active_task_view_;
    case EnumQuestTaskUIStatus::COMPLETED: return completed_task_view_;
  }
  Error::Throw(Format("Argument out of range: status = {0}", EnumName(status)));
}

void TasksView::SetTasks(const std::vector<QuestTaskUIAdapter>& tasks) {
  for (const Ref<SceneObject>& child : task_container_->children()) child->Destroy();
  // The selected view was one of the children just destroyed; without this reset, SelectView would
  // try to unselect it.
  selected_view_ = nullptr;
  std::vector<Ref<TaskView>> views;
  for (const QuestTaskUIAdapter& task : tasks) {
    const Ref<TaskView> view = Instantiate(TemplateFor(task.status), task_container_)->GetComponent<TaskView>();
    view->SetTask(task);
    view->on_click.Subscribe(this, &TasksView::TaskClickHandler);
    views.push_back(view);
  }
  // With no tasks nothing is selected and on_select does not fire, so the description panel keeps
  // its content.
  if (views.empty()) return;
  const auto active = std::ranges::find(tasks, EnumQuestTaskUIStatus::ACTIVE, &QuestTaskUIAdapter::status);
  // Opens on the first active task, or on the last task when none is active. For completed,
  // completed, active, inactive that is index 2; for four completed tasks it is index 3.
  const size_t index = active == tasks.end() ? views.size() - 1 : static_cast<size_t>(active - tasks.begin());
  SelectView(*views[index], index);
}

void TasksView::SelectView(TaskView& view, size_t index) {
  if (selected_view_) selected_view_->Unselect();
  selected_view_ = &view;
  view.Select();
  // SetTasks comes through here too, so a listener has to subscribe before the tasks are set or it
  // misses the first selection.
  on_select.Fire(view.task());

  const auto i = static_cast<float>(index);
  const float w = cell_width_;
  const float p = cell_padding_;
  // Moves the container so that the selected cell's centre meets the middle of the view. With w =
  // 200, p = 20, a container width of 800 and index 2, the cell starts at 2 * 200 + 3 * 20 = 460
  // and its centre is at 560; the offset is -160, which brings it to 400. The left padding is also
  // taken as the gap between cells, so the grid's spacing has to match it.
  const float offset = -((i * w + (i + 1) * p - container_width_ * 0.5f) + w * 0.5f);
  // A scroll still gliding from a swipe could otherwise carry the row away from the position set
  // next.
  if (scroll_rect_) scroll_rect_->StopMovement();
  RectTransform::Of(*task_container_).set_anchored_position({offset, 0});
}

void TasksView::TaskClickHandler(TaskView& view) {
  // Completed tasks can be looked at again, inactive ones cannot. The group's flag is tested as
  // well, so DisableTaps also holds for clicks that reach this handler.
  if (!canvas_group_->interactable || view.task().status == EnumQuestTaskUIStatus::INACTIVE) return;
  const auto& children = task_container_->children();
  // The view's place among the container's children serves as its index, so the container should
  // hold only task views, in task order.
  const auto found = std::ranges::find(children, view.object());
  SelectView(view, static_cast<size_t>(found - children.begin()));
}

void TasksView::DisableTaps() { canvas_group_->interactable = false; }

Routine TasksView::PlaySetMarkRoutine() {
  // Ends at once when nothing is selected, which lets the closing sequence go on without a mark.
  if (!selected_view_) co_return;
  const Ref<ClipPlayer> mark = Instantiate(pf_completion_mark_, selected_view_->object())->GetComponent<ClipPlayer>();
  mark->Play();
  co_await WaitWhile([mark] { return mark && mark->is_playing(); });
}

void TaskDescriptionPanel::Describe(Description<TaskDescriptionPanel>& d) {
  d.Field("tf_description", &TaskDescriptionPanel::tf_description_).Required();
  d.Field("indicator", &TaskDescriptionPanel::indicator_).Required();
  d.Field("tf_complete_label", &TaskDescriptionPanel::tf_complete_label_).Required();
}

void TaskDescriptionPanel::OnCreate() {
  canvas_group_ = GetComponent<CanvasGroup>();
  tf_complete_label_->set_text(L::T("Completed!"));
}

// For an inactive task only the text changes and a hint is closed; the label and the paws stay as
// the previous task left them.
void TaskDescriptionPanel::SetTask(const QuestTaskUIAdapter& task, uint32_t stock_paws) {
  tf_description_->set_text(MessageExtensions::PrepareMessage(G::engine->messages->FindByName(task.conf->description)));
  if (task.status == EnumQuestTaskUIStatus::ACTIVE) {
    tf_complete_label_->owner().SetActive(false);
    indicator_->owner().SetActive(true);
    indicator_->SetActivePaws(task.conf->paws_required, stock_paws);
  } else if (task.status == EnumQuestTaskUIStatus::COMPLETED) {
    tf_complete_label_->owner().SetActive(true);
    indicator_->owner().SetActive(false);
  }
  // Done for every status, so that a hint opened under one task does not remain when another is
  // selected.
  indicator_->HideHint();
}

void TaskDescriptionPanel::SetTaskFinishMode() { indicator_->SetTaskFinishMode(); }

void TaskDescriptionPanel::DisableTaps() { canvas_group_->interactable = false; }

Routine TaskDescriptionPanel::PlayGetPawRoutine() { co_await indicator_->PlayGetPawRoutine(); }

void QuestWindow::Describe(Description<QuestWindow>& d) {
  d.Extends<Window>();
  d.Field("btn_close", &QuestWindow::btn_close_).Required();
  d.Field("tasks_view", &QuestWindow::tasks_view_).Required();
  d.Field("task_panel", &QuestWindow::task_panel_).Required();
  d.Field("tf_title", &QuestWindow::tf_title_).Required();
  d.Field("progress_view", &QuestWindow::progress_view_).Required();
  d.Field("icon", &QuestWindow::icon_).Required();
}

void QuestWindow::OnInitialize() {
  btn_close_->on_click.Subscribe(this, &QuestWindow::Close);
  paw_stock_ = G::engine->stocks->Get(G::engine->settings->paws);
  // Subscribed during initialization because SetQuestInfo selects a task at once. The stock is
  // read at each selection, so the panel gets the amount owned at that moment.
  tasks_view_->on_select.Subscribe(
      this, [this](const QuestTaskUIAdapter& task) { task_panel_->SetTask(task, paw_stock_->GetAmount()); });
}

QuestWindow& QuestWindow::SetQuestInfo(const QuestInfo& info) {
  tasks_view_->SetTasks(info.tasks);
  progress_view_->SetGiftPositions(info.gift_positions);
  progress_view_->SetProgress(info.progress);
  // Only stored here; the bar shows the present progress until the closing sequence lets it grow
  // to this value.
  progress_view_->next_progress = info.next_progress;
  return *this;
}

QuestWindow& QuestWindow::SetCharacter(const ConfCharacter& character) {
  tf_title_->set_text(L::T("{0} tasks", character.genitive_case()));
  icon_->SetSprite(PortraitOf(character.character));
  RectTransform::Of(icon_->owner()).set_anchored_position(PortraitPositionOf(character.character));
  return *this;
}

// Call it after SetQuestInfo: the paws to replace are found among those shown for the selected
// task, and a later selection would light the hidden one again.
QuestWindow& QuestWindow::SetTaskFinishMode() {
  task_finish_mode_ = true;
  btn_close_->owner().SetActive(false);
  task_panel_->SetTaskFinishMode();
  task_panel_->DisableTaps();
  tasks_view_->DisableTaps();
  return *this;
}

void QuestWindow::Show() {
  Window::Show();
  // The mode is looked at only here, so setting it on a window already shown would not start the
  // sequence.
  if (task_finish_mode_) StartRoutine(FinishRoutine());
}

// In finish mode a tap is left to CloseOnTouch, so that the background does not close the window a
// second time.
bool QuestWindow::CanBeClosedByBackground() const { return Window::CanBeClosedByBackground() && !task_finish_mode_; }

// A tap may close the window before the routine does; it is closed only once either way.
Routine QuestWindow::CloseOnTouch() {
  // Waking on closing_ as well lets this routine end when FinishRoutine has closed the window
  // first.
  co_await WaitUntil([this] { return was_touched_ || closing_; });
  // The exchange returns the old value: whichever routine arrives first gets false and closes, and
  // the other gets true and leaves.
  if (std::exchange(closing_, true)) co_return;
  Close();
}

Routine QuestWindow::FinishRoutine() {
  // Started before anything is awaited, so a touch can end the sequence at any stage, even while
  // the window is still opening.
  StartRoutine(CloseOnTouch());
  co_await WaitUntil([this] { return IsWindowStay(); });
  co_await WaitSeconds(0.5f, TimeMode::Unscaled);
  co_await task_panel_->PlayGetPawRoutine();
  // The bar and the mark are started without being awaited and so play side by side. Each raises
  // its own flag at the end, and the wait below lasts as long as the slower one.
  StartRoutine(GrowBar());
  StartRoutine(StampMark());
  co_await WaitUntil([this] { return progress_increased_ && mark_set_; });
  co_await WaitSeconds(1, TimeMode::Unscaled);
  if (std::exchange(closing_, true)) co_return;
  Close();
}

}  // namespace mochi

namespace mochi {

Routine QuestWindow::GrowBar() {
  co_await progress_view_->PlayProgressIncrease();
  // Raised only after the bar has its final width; FinishRoutine does not get past its wait
  // without it.
  progress_increased_ = true;
}

Routine QuestWindow::StampMark() {
  co_await tasks_view_->PlaySetMarkRoutine();
  // Raised even when there was no selected task to stamp, as otherwise FinishRoutine would wait
  // without end.
  mark_set_ = true;
}

}  // namespace mochi
