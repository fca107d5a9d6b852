// The story's quest line, reached as `G::engine->quest_manager`: paws pay for the current task, whose commands run as
// one batch inside a save transaction.
#pragma once

#include <typeindex>
#include <vector>

#include "config/game_enums.h"
#include "config/quests.h"
#include "core/disposable.h"
#include "core/event_type.h"
#include "core/prelude.h"
#include "core/semaphore.h"

namespace mochi {

class CommandQueue;
class IEventManager;
class IStockService;
class Stock;
class TutorialManager;
struct DataQuest;

// A task as the quest window shows it.
struct QuestTaskUIAdapter {
  ConfRef<ConfQuestTask> conf;
  EnumQuestTaskUIStatus status = EnumQuestTaskUIStatus::INACTIVE;
};

class QuestManager : public Object {
 public:
  // Without a tutorial manager the tutorial counts as finished.
  QuestManager(ConfRef<ConfQuestsTable> table, Ref<IStockService> stock_service, Ref<IEventManager> event_manager,
               Ref<CommandQueue> command_queue, Ref<TutorialManager> tutorial_manager);

  void Start();
  // A wait that has begun goes on.
  void Stop();
  void Save(DataQuest& row) const;
  void Load(const DataQuest& row);

  // Shows the start hint, reports the missing paws, or waits for a quiet moment to run the task.
  void CheckTask();
  bool IsPawsCollected() const;
  bool IsNeedToShowHint() const;
  void SetHintShown();
  void FillTasksForUI(std::vector<QuestTaskUIAdapter>& tasks) const;
  EnumQuestTaskUIStatus SelectStatus(size_t task_index, size_t current_task_index) const;
  bool IsGiftTask() const;
  bool IsTutorialEventReceived() const;
  // The task before the current one, or the current one once it is finished; none before the first is done.
  const ConfQuestTask* LastFinishedTask() const;

  // These fall back to the first quest, and to the quest's first task.
  ConfRef<ConfQuest> FindQuest(uint32_t quest_id) const;
  static ConfRef<ConfQuestTask> FindQuestTask(const ConfRef<ConfQuest>& quest, uint32_t task_id);
  // The last in list order that has arrived by that task, or the first.
  ConfRef<ConfCharacter> FindCharacter(uint32_t task_id) const;

  const std::vector<ConfQuest>& conf_quests() const { return table_->quests; }
  const std::vector<ConfCharacter>& characters() const { return table_->characters; }
  const ConfRef<ConfQuest>& current_quest() const { return current_quest_; }
  const ConfRef<ConfQuestTask>& current_task() const { return current_task_; }
  bool is_task_finished() const { return is_task_finished_; }
  bool is_hint_shown() const { return is_hint_shown_; }
  const ConfRef<ConfCharacter>& current_character() const { return current_character_; }
  bool is_awaiting_task_processing() const { return is_awaiting_task_processing_; }
  bool no_more_quests() const { return no_more_quests_; }

  const Ref<IStockService> stock_service;
  const Ref<IEventManager> event_manager;
  const Ref<CommandQueue> command_queue;
  const Ref<TutorialManager> tutorial_manager;

  bool task_event_received = false;
  Ref<Stock> paw_stock;

  Event<> task_changed;
  Event<ConfRef<ConfQuestTask>, uint32_t> task_not_completed;  // With the paws still missing.
  Event<ConfRef<ConfQuestTask>> need_to_show_hint;

  SemaphoreCapture transaction_capture;
  // No batch starts while one of these is visible.
  const std::vector<std::type_index> blocking_windows;
  // The commands of a batch set and release these.
  Disposable hud_hide_capture;
  Disposable pet_behaviour_capture;

 private:
  void TryFindNewTask();
  Routine ProcessAwaitingTask();
  bool IsQuietMoment() const;
  void TaskCommandBeginHandler();
  void TaskCommandCompleteHandler();
  void TaskCommandInterruptedHandler();
  void SendAnalyticEvents() const;
  void PawsChangedHandler(EnumEventType event_type);
  void TutorialEventHandler(EnumTutorialQuestEvent event);

  ConfRef<ConfQuestsTable> table_;
  ConfRef<ConfQuest> current_quest_;
  ConfRef<ConfQuestTask> current_task_;
  ConfRef<ConfCharacter> current_character_;
  bool is_task_finished_ = false;
  bool is_hint_shown_ = false;
  bool is_awaiting_task_processing_ = false;
  bool no_more_quests_ = false;
};

namespace QuestExtensions {

// Money, diamonds or a booster of the game settings.
bool IsResource(const ConfCountable& countable);
std::string GetProgressForAnalytics(const ConfQuestTask& task);

}  // namespace QuestExtensions
}  // namespace mochi
