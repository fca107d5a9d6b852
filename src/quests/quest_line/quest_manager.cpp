/*
 * Moves the player along a line of quests, whose tasks are paid for with paws. A change in the paw
 * stock leads to CheckTask, which shows a hint, reports what is missing or starts
 * ProcessAwaitingTask; that waits for a quiet moment and queues the task's commands as one batch.
 * The batch's completion takes the paws, advances to the next task and checks again, so paws won
 * ahead can pay for several tasks in a row. Start must come before anything that reads the paw
 * stock, and after Load if a saved place is to be resumed.
 */
#include "quests/quest_line/quest_manager.h"

#include "analytics/analytics.h"
#include "app/commands/command_batch.h"
#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/stocks/stocks.h"
#include "config/game_settings.h"
#include "core/event_manager.h"
#include "core/platform.h"
#include "core/values.h"
#include "data/saved/quest_rows.h"
#include "economy/rewards/rewards.h"
#include "home/selection/select_room_window.h"
#include "quests/commands/quest_command_factory.h"
#include "quests/commands/quest_commands.h"
#include "quests/tutorial/tutorial_manager.h"
#include "ui/debug/debug_window.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"
#include "ui/windows/info_window.h"
#include "ui/windows/splash_notices.h"
#include "ui/windows/story_windows.h"

namespace mochi {

QuestManager::QuestManager(ConfRef<ConfQuestsTable> table, Ref<IStockService> stock_service,
                           Ref<IEventManager> event_manager, Ref<CommandQueue> command_queue,
                           Ref<TutorialManager> tutorial_manager)
    : stock_service(std::move(stock_service)),
      event_manager(std::move(event_manager)),
      command_queue(std::move(command_queue)),
      tutorial_manager(std::move(tutorial_manager)),
      blocking_windows{typeid(NowAvailableWindow), typeid(GrannyLetterWindow), typeid(SelectRoomWindow),
                       typeid(DebugWindow), typeid(QuestRewardWindow)},
      table_(std::move(table)) {
  // Later code calls front() on these lists and on a quest's tasks without asking again, so an
  // empty one must stop here. The checks read table_, because the parameter has been moved from.
  Error::Verify(!table_->characters.empty(), "The quest line has no characters");
  Error::Verify(!table_->quests.empty(), "The quest line has no quests");
  for (const ConfQuest& quest : table_->quests) Error::Verify(!quest.tasks.empty(), "Quest {0} has no tasks", quest.id);
  current_quest_ = table_.Part(table_->quests.front());
  current_task_ = current_quest_.Part(current_quest_->tasks.front());
  current_character_ = FindCharacter(current_task_->id);
}

void QuestManager::Start() {
  paw_stock = stock_service->Get(G::engine->settings->paws);
  event_manager->Subscribe(EnumEventType::GET_PAWS, {this, &QuestManager::PawsChangedHandler});
  if (tutorial_manager) tutorial_manager->on_tutorial_event.Subscribe(this, &QuestManager::TutorialEventHandler);
  if (const ConfQuestTask* last = LastFinishedTask()) G::engine->rewards->ResumeKittenAdoption(last->reward);
  CheckTask();
}

// Steps back by pointer arithmetic, which works only because current_quest_ and current_task_
// point at elements of the table's own vectors. On the unfinished first task of the second quest
// it gives the last task of the first quest.
const ConfQuestTask* QuestManager::LastFinishedTask() const {
  if (is_task_finished_) return current_task_.get();
  if (current_task_.get() != &current_quest_->tasks.front()) return current_task_.get() - 1;
  if (current_quest_.get() == &table_->quests.front()) return nullptr;
  return &(current_quest_.get() - 1)->tasks.back();
}

void QuestManager::Stop() {
  event_manager->Unsubscribe(EnumEventType::GET_PAWS, {this, &QuestManager::PawsChangedHandler});
  if (tutorial_manager) tutorial_manager->on_tutorial_event.Unsubscribe(this, &QuestManager::TutorialEventHandler);
}

void QuestManager::Save(DataQuest& row) const {
  row.current_quest = current_quest_->id;
  row.current_task = current_task_->id;
  row.is_task_finished = DbExtensions::ToUint(is_task_finished_);
  row.is_hint_shown = DbExtensions::ToUint(is_hint_shown_);
}

// What the last game reached must not hold back the one loaded now.
void QuestManager::Load(const DataQuest& row) {
  no_more_quests_ = false;
  task_event_received = false;
  current_quest_ = FindQuest(row.current_quest);
  current_task_ = FindQuestTask(current_quest_, row.current_task);
  is_task_finished_ = DbExtensions::ToBool(row.is_task_finished);
  is_hint_shown_ = DbExtensions::ToBool(row.is_hint_shown);
  current_character_ = FindCharacter(current_task_->id);
  // The completion handler leaves a task finished only at the end of the line. If the table has
  // grown since, loading moves on to the added task; otherwise no_more_quests_ is set again.
  if (is_task_finished_) TryFindNewTask();
}

ConfRef<ConfQuest> QuestManager::FindQuest(uint32_t quest_id) const {
  const auto& quests = table_->quests;
  const auto found = std::ranges::find(quests, quest_id, &ConfQuest::id);
  return table_.Part(found == quests.end() ? quests.front() : *found);
}

ConfRef<ConfQuestTask> QuestManager::FindQuestTask(const ConfRef<ConfQuest>& quest, uint32_t task_id) {
  const auto& tasks = quest->tasks;
  const auto found = std::ranges::find(tasks, task_id, &ConfQuestTask::id);
  return quest.Part(found == tasks.end() ? tasks.front() : *found);
}

// The loop does not stop at the first match: with arrive ids 100, 300 and 600, task 450 passes the
// first two and gets the second character.
ConfRef<ConfCharacter> QuestManager::FindCharacter(uint32_t task_id) const {
  const ConfCharacter* character = &table_->characters.front();
  for (const ConfCharacter& candidate : table_->characters) {
    if (candidate.arrive_id <= task_id) character = &candidate;
  }
  return table_.Part(*character);
}

// At the end of the line the task stays finished, and no_more_quests_ makes CheckTask do nothing.
// Otherwise the flags of the old task are cleared, so that the next one starts with its own hint
// and its own tutorial event.
void QuestManager::TryFindNewTask() {
  if (!is_task_finished_) return;
  const auto& quests = table_->quests;
  const auto& tasks = current_quest_->tasks;
  const bool last_quest = current_quest_.get() == &quests.back();
  const bool last_task = current_task_.get() == &tasks.back();
  if (last_quest && last_task) {
    no_more_quests_ = true;
    return;
  }
  task_event_received = false;
  is_task_finished_ = false;
  is_hint_shown_ = false;
  if (last_task) {
    current_quest_ = table_.Part(*(current_quest_.get() + 1));
    current_task_ = current_quest_.Part(current_quest_->tasks.front());
  } else {
    current_task_ = current_quest_.Part(*(current_task_.get() + 1));
  }
  current_character_ = FindCharacter(current_task_->id);
}

void QuestManager::CheckTask() {
  if (no_more_quests_) return;
  const uint32_t paws = paw_stock->GetAmount();
  // Without paws no task runs, even one that requires none. SetHintShown keeps the hint from
  // coming back at the next check.
  if (paws == 0) {
    if (IsNeedToShowHint()) {
      need_to_show_hint.Fire(current_task_);
      SetHintShown();
    }
    return;
  }
  // With 3 paws of 5 the listeners get 2. The comparison also keeps the unsigned subtraction from
  // wrapping below zero.
  if (paws < current_task_->paws_required)
    return task_not_completed.Fire(current_task_, current_task_->paws_required - paws);
  G::engine->StartRoutine(ProcessAwaitingTask());
}

bool QuestManager::IsPawsCollected() const { return paw_stock->GetAmount() >= current_task_->paws_required; }

bool QuestManager::IsNeedToShowHint() const { return !is_hint_shown_ && current_task_->show_hint_on_start; }

void QuestManager::SetHintShown() {
  is_hint_shown_ = true;
  GameState::MarkNeedSave();
}

// Appends to the vector without clearing it. The current index is the distance of current_task_
// from the start of the quest's tasks: at index 2 of 4, rows 0 and 1 are completed, row 2 is
// active until it is finished, and row 3 is inactive.
void QuestManager::FillTasksForUI(std::vector<QuestTaskUIAdapter>& tasks) const {
  const auto& quest_tasks = current_quest_->tasks;
  tasks.reserve(quest_tasks.size());
  const size_t current = static_cast<size_t>(current_task_.get() - quest_tasks.data());
  for (size_t i = 0; i < quest_tasks.size(); ++i) {
    tasks.push_back({current_quest_.Part(quest_tasks[i]), SelectStatus(i, current)});
  }
}

EnumQuestTaskUIStatus QuestManager::SelectStatus(size_t task_index, size_t current_task_index) const {
  if (task_index < current_task_index) return EnumQuestTaskUIStatus::COMPLETED;
  if (task_index > current_task_index) return EnumQuestTaskUIStatus::INACTIVE;
  return is_task_finished_ ? EnumQuestTaskUIStatus::COMPLETED : EnumQuestTaskUIStatus::ACTIVE;
}

bool QuestManager::IsGiftTask() const { return current_task_->reward.type != EnumQuestRewardType::NONE; }

bool QuestManager::IsTutorialEventReceived() const {
  return !tutorial_manager || tutorial_manager->is_finished() ||
         current_task_->wait_for_event == EnumTutorialQuestEvent::NONE || task_event_received;
}

bool QuestManager::IsQuietMoment() const {
  return Game::IsHome() && !G::windows->HasAnyOf(blocking_windows) && command_queue->IsEmpty() &&
         IsTutorialEventReceived();
}

Routine QuestManager::ProcessAwaitingTask() {
  // Paws may change many times while one routine waits; the flag lets only the first go on, so a
  // task is not queued twice. It stays true until the batch completes or the check after the wait
  // gives up.
  if (is_awaiting_task_processing_) co_return;
  is_awaiting_task_processing_ = true;
  co_await WaitUntil([this] { return IsQuietMoment(); });
  // A stop and a load may have come during the wait, and with them another task.
  if (no_more_quests_ || !IsPawsCollected() || paw_stock->GetAmount() == 0) {
    is_awaiting_task_processing_ = false;
    co_return;
  }

  // The task's own commands and its reward run between turning interaction off and restoring it,
  // so the restore must stay last.
  std::vector<Ref<BatchableCommand>> commands{New<ShowQuestWindowCommand>(),
                                              New<CheckQuestRoomCommand>(current_quest_->target_room),
                                              New<TurnOffInteractionCommand>()};
  for (Ref<BatchableCommand>& command : QuestCommandFactory::create(*current_task_)) {
    commands.push_back(std::move(command));
  }
  if (IsGiftTask()) commands.push_back(New<GiveTaskRewardCommand>(current_task_->reward));
  commands.push_back(New<RestoreInteractionCommand>());

  const auto batch = New<CommandBatch>(std::move(commands));
  batch->on_begin.Subscribe(this, &QuestManager::TaskCommandBeginHandler);
  batch->on_complete.Subscribe(this, &QuestManager::TaskCommandCompleteHandler);
  batch->on_interrupt.Subscribe(this, &QuestManager::TaskCommandInterruptedHandler);
  command_queue->Add(batch);
}

void QuestManager::TaskCommandBeginHandler() { transaction_capture = GameState::BeginTransaction(); }

// The order counts. The price and the analytics read current_task_, so they come before
// TryFindNewTask replaces it. The save is marked while the transaction is still held, when the
// spent paws and the new task are both in place. CheckTask comes last, after the listeners have
// heard of the change.
void QuestManager::TaskCommandCompleteHandler() {
  is_awaiting_task_processing_ = false;
  is_task_finished_ = true;
  paw_stock->Add(-int32_t{current_task_->paws_required});
  SendAnalyticEvents();
  TryFindNewTask();
  GameState::MarkNeedSave();
  transaction_capture.Dispose();
  task_changed.Fire();
  if (!no_more_quests_) CheckTask();
}

// The transaction stays held, so that nothing of the half-run batch is written.
void QuestManager::TaskCommandInterruptedHandler() {
  const bool can_quit = !Platform::IsiOS();
  G::windows->ShowWindow<InfoWindow>(
      L::T("Error"), L::T("Something bad just happened with applying quest result. Try again or contact support"),
      L::T("Quit Game"), can_quit, Callback<>(NoOwner(), [] { G::Quit(); }), /*show_close_btn=*/false);
}

void QuestManager::SendAnalyticEvents() const {
  Analytics::SendQuestEvent(*current_quest_, *current_task_, "completed");
  if (IsGiftTask()) Analytics::SendQuestRewardEvent(*current_quest_, *current_task_);
}

void QuestManager::PawsChangedHandler(EnumEventType) { CheckTask(); }

// A task that waits for nothing leaves the flag alone. For one that waits, the latest event
// decides: the awaited one sets the flag, another clears it.
void QuestManager::TutorialEventHandler(EnumTutorialQuestEvent event) {
  const EnumTutorialQuestEvent awaited = current_task_->wait_for_event;
  if (awaited != EnumTutorialQuestEvent::NONE) task_event_received = event == awaited;
}

namespace QuestExtensions {

bool IsResource(const ConfCountable& countable) {
  const ConfGameSettings& settings = *G::engine->settings;
  return countable.proto_id == settings.money || countable.proto_id == settings.diamonds ||
         std::ranges::count(settings.boosters, countable.proto_id) > 0;
}

std::string GetProgressForAnalytics(const ConfQuestTask& task) {
  // Held paws are capped at the price, so 7 held for a task of 5 count as 5 of 5.
  const uint32_t held = G::engine->quest_manager->paw_stock->GetAmount();
  return Analytics::GetPercentageEventString(std::min<uint32_t>(held, task.paws_required), task.paws_required);
}

}  // namespace QuestExtensions
}  // namespace mochi
