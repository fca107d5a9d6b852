// The room screen's side of the quest line: the quest button and window, and the bubbles in which the current task's
// character asks for it. It lives on the room screen's object, as long as the screen.
#pragma once

#include <vector>

#include "config/quests.h"
#include "quests/quest_line/quest_manager.h"
#include "ui/view.h"

namespace mochi {

class QuestGrannyHint;
class WindowLayer;

// What the quest window shows, kept until the quest line moves on.
struct QuestInfo {
  void Invalidate();
  void SetValid() { is_valid = true; }

  std::vector<QuestTaskUIAdapter> tasks;
  std::vector<float> gift_positions;  // Along the progress bar, from 0 to 1.
  float progress = 0;
  float next_progress = 0;
  bool is_valid = false;
};

class HomeQuestManager : public Component {
 public:
  static constexpr char SHOW_WINDOW_FOR_NEW_ROOM[] = "need_to_show_quest_window";

  static void Describe(Description<HomeQuestManager>& d);

  void ShowQuestWindow();
  // The quest window in its task-finish mode, until it has closed.
  Routine ShowQuestWindowOnQuestFinish();
  void ShowHintForCurrentTask();
  Ref<QuestGrannyHint> ShowGrannyHint(const ConfRef<ConfQuestTask>& task);
  Ref<QuestGrannyHint> ShowGrannyHint(const ConfRef<ConfQuestTask>& task, uint32_t remaining_paws);

  // A bubble made here is on the screen.
  bool has_hint() const { return has_hint_; }

  void TryUpdateQuestWindow();
  void InvalidateCacheAndUpdateWindow();
  void UpdateCache();
  static void CalculateProgress(QuestInfo& info);
  const QuestInfo& cache() const { return cache_; }

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;

  void CheckIfNewRoomAndShowQuestWindow();
  void CheckIfNeedToShowHint();
  void TaskNotCompletedHandler(ConfRef<ConfQuestTask> task, uint32_t remaining_paws);
  void NeedToShowHintHandler(ConfRef<ConfQuestTask> task);

  Link<Button> quest_button_;
  Ref<QuestManager> quest_manager_;
  Link<WindowLayer> windows_;
  QuestInfo cache_;
  bool has_hint_ = false;
};

}  // namespace mochi
