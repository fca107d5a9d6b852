// The notepad of the pet window: the daily quest's tasks stage by stage, each stage followed by its rewards, a title
// and for a common quest the time left. It is rebuilt from the quest when asked; between rebuilds only the counters
// follow.
#pragma once

#include "engine/input/pointer_event.h"
#include "ui/view.h"

namespace engine {
class Label;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace mochi {

class DailyQuest;
class DailyQuestStage;
class DailyQuestTask;
class LoadableImage;
enum class EnumDailyQuestReward : int32_t;
struct DailyQuestReward;

class DailyRewardView : public View {
 public:
  static void Describe(Description<DailyRewardView>& d);

  void SetupView(EnumDailyQuestReward category, uint32_t count, bool is_reward_granted);

 private:
  Link<LoadableImage> icon_;
  Link<Label> count_panel_;
};

// The rewards of one stage.
class DailyRewardPanelView : public View {
 public:
  static void Describe(Description<DailyRewardPanelView>& d);

  void InitializeRewards(const std::vector<DailyQuestReward>& rewards, bool is_reward_granted);
  void VisibleMode();
  void HiddenMode();

 private:
  void PlaceMark(Vec2 position);

  Ref<Template> reward_view_;
  Link<RectTransform> reward_panel_;
  Link<RectTransform> completion_mark_;
  bool is_reward_granted_ = false;
  Vec3 parent_local_scale_{1, 1, 1};
};

// One task line.
class DailyTaskView : public View {
 public:
  static void Describe(Description<DailyTaskView>& d);

  void SetupView(std::string_view icon_path, const Ref<DailyQuestTask>& task);
  void UpdateCount(DailyQuestTask& task);
  void VisibleMode();
  void HiddenMode();

 private:
  void OnDestroy() override;
  void SetMode(bool visible);

  Link<LoadableImage> icon_;
  Link<Label> count_;
  Link<RectTransform> completion_mark_;
  // Stands where the count would, for a task of a single step; ticked once that step is done.
  Link<RectTransform> todo_mark_;
  Link<SceneObject> todo_tick_;
  Link<Label> task_text_;
  Link<SceneObject> text_panel_;
  bool is_completed_ = false;
  Ref<DailyQuestTask> task_;
};

class DailyQuestPanel : public View, public IPointerClickHandler {
 public:
  static constexpr Vec2 HIDDEN_SIZE{260, 524};
  static constexpr Vec2 SHOWED_SIZE{500, 524};
  static constexpr Vec2 HIDDEN_ANCHORED_POS{0, 0};
  static constexpr Vec2 SHOWED_ANCHORED_POS{-120, 0};
  static constexpr Vec2 MANDATORY_QUEST_TITLE_POS{120, 4};
  static constexpr Vec2 COMMON_QUEST_TITLE_POS{170, 4};
  static constexpr Vec2 CONTAINER_OFFSET_SHOWED_SIZE{290, 155};
  static constexpr Vec2 CONTAINER_OFFSET_HIDDEN_SIZE{50, 155};

  static void Describe(Description<DailyQuestPanel>& d);

  // Leaves it collapsed.
  void Init(const Ref<DailyQuest>& quest);
  void ChangeViewMode();
  void OnPointerClick(const PointerEvent& event) override;
  // From then on only the notepad button switches the view.
  void DisableChangeView() { change_view_disabled_ = true; }
  void DisableScroll() {}

  bool is_hidden() const { return is_hidden_; }
  size_t entry_count() const { return task_views_.size() + reward_panel_views_.size(); }
  // The list of wishes, and the row of the gift that the first stage's wishes bring.
  Ref<RectTransform> wishes() const { return tasks_container_; }
  Ref<RectTransform> first_gift() const;

 private:
  void OnCreate() override;
  void OnStep() override;
  void BuildStage(const DailyQuestStage& stage);

  Link<Button> notepad_button_;
  Link<RectTransform> panel_;
  Link<RectTransform> tasks_container_;
  Link<RectTransform> tasks_list_;
  Link<Label> timer_;
  Link<Label> title_;
  Ref<Template> active_task_;
  Ref<Template> inactive_task_;
  Ref<Template> completed_task_;
  Ref<Template> reward_panel_;
  Link<ScrollView> scrollrect_;
  std::vector<Link<DailyTaskView>> task_views_;
  std::vector<Link<DailyRewardPanelView>> reward_panel_views_;
  Ref<DailyQuest> quest_;
  bool is_hidden_ = false;
  bool change_view_disabled_ = false;
};

}  // namespace mochi
