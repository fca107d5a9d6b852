// The quest window: the current quest's tasks in a strip, its progress and the chosen task's price. In its task-finish
// mode it plays the paw, the growth of the bar and the stamp on the finished task, and closes itself.
#pragma once

#include "quests/quest_line/quest_manager.h"
#include "ui/window.h"

namespace engine {
class CanvasGroup;
class GridLayout;
class Label;
class ScrollView;
}  // namespace engine

namespace mochi {

class LoadableImage;
class PawsIndicator;
class QuestProgressView;
class Stock;
struct QuestInfo;

class TaskView : public Component {
 public:
  static void Describe(Description<TaskView>& d);

  void SetTask(QuestTaskUIAdapter task);
  void Select() { SetSelected(true); }
  void Unselect() { SetSelected(false); }
  const QuestTaskUIAdapter& task() const { return task_; }

  Event<TaskView&> on_click;

 private:
  void SetSelected(bool selected);
  void OnClick() { on_click.Fire(*this); }

  Link<LoadableImage> image_;
  Link<SceneObject> select_mark_;
  QuestTaskUIAdapter task_;
};

class TasksView : public Component {
 public:
  static void Describe(Description<TasksView>& d);

  // Rebuilds the strip, and selects the first active task or else the last.
  void SetTasks(const std::vector<QuestTaskUIAdapter>& tasks);
  void DisableTaps();
  // Stamps the selected task as done.
  Routine PlaySetMarkRoutine();
  Ref<TaskView> selected_view() const { return selected_view_; }

  Event<const QuestTaskUIAdapter&> on_select;

 private:
  void OnCreate() override;
  void TaskClickHandler(TaskView& view);
  void SelectView(TaskView& view, size_t index);
  const Ref<Template>& TemplateFor(EnumQuestTaskUIStatus status) const;

  Ref<Template> active_task_view_;
  Ref<Template> completed_task_view_;
  Ref<Template> inactive_task_view_;
  Link<SceneObject> task_container_;
  Link<ScrollView> scroll_rect_;
  Link<GridLayout> task_container_grid_;
  Ref<Template> pf_completion_mark_;
  Link<CanvasGroup> canvas_group_;
  float cell_width_ = 0;
  float cell_padding_ = 0;
  float container_width_ = 0;
  Link<TaskView> selected_view_;
};

class TaskDescriptionPanel : public Component {
 public:
  static void Describe(Description<TaskDescriptionPanel>& d);

  void SetTask(const QuestTaskUIAdapter& task, uint32_t stock_paws);
  void SetTaskFinishMode();
  void DisableTaps();
  Routine PlayGetPawRoutine();

 private:
  void OnCreate() override;

  Link<Label> tf_description_;
  Link<PawsIndicator> indicator_;
  Link<Label> tf_complete_label_;
  Link<CanvasGroup> canvas_group_;
};

class QuestWindow : public ParameterlessWindow {
 public:
  static constexpr Vec2 JOE_AND_ALICE_ICON_POS{-200, 35};
  static constexpr Vec2 GRANNY_ICON_POS{-222, 7};

  static void Describe(Description<QuestWindow>& d);

  QuestWindow& SetQuestInfo(const QuestInfo& info);
  QuestWindow& SetCharacter(const ConfCharacter& character);
  QuestWindow& SetTaskFinishMode();
  // In task-finish mode it then plays the finish and closes.
  void Show();

  bool CanBeClosedByBackground() const override;
  bool task_finish_mode() const { return task_finish_mode_; }

 private:
  void OnInitialize() override;
  // Any tap counts in task-finish mode, where nothing on the window takes one.
  void OnStep() override {
    if (task_finish_mode_ && PlayerTapped()) was_touched_ = true;
  }
  Routine FinishRoutine();
  Routine CloseOnTouch();
  Routine GrowBar();
  Routine StampMark();

  Link<Button> btn_close_;
  Link<TasksView> tasks_view_;
  Link<TaskDescriptionPanel> task_panel_;
  Link<Label> tf_title_;
  Link<QuestProgressView> progress_view_;
  Link<LoadableImage> icon_;
  Ref<Stock> paw_stock_;
  bool task_finish_mode_ = false;
  bool progress_increased_ = false;
  bool mark_set_ = false;
  bool was_touched_ = false;
  bool closing_ = false;
};

}  // namespace mochi
