/*
 * Links the quest line to the room screen. Events from the quest manager drop the cached window
 * data, refresh an existing quest window or bring up a hint bubble, while the quest button opens
 * the window. The cache is filled on demand by UpdateCache and stays valid until a task changes,
 * so each path that hands it to the window calls UpdateCache first.
 */
#include "home/hud/home_quest_manager.h"

#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "engine/ui/controls/button.h"
#include "home/hud/hint_manager.h"
#include "home/hud/in_room_hud.h"
#include "quests/hints/granny_hints.h"
#include "quests/windows/quest_window.h"
#include "ui/window_layer.h"

namespace mochi {

REGISTER_COMPONENT(HomeQuestManager);

void QuestInfo::Invalidate() {
  tasks.clear();
  // CalculateProgress appends to this list, so old positions would pile up if it were not emptied
  // here.
  gift_positions.clear();
  progress = 0;
  is_valid = false;
}

void HomeQuestManager::Describe(Description<HomeQuestManager>& d) {
  d.Field("quest_button", &HomeQuestManager::quest_button_);
}

void HomeQuestManager::OnCreate() {
  windows_ = G::windows;
  quest_manager_ = G::engine->quest_manager;
  if (!quest_button_) {
    // The button field is optional. The HUD is searched for even while inactive, since it may not
    // be showing yet.
    if (const auto hud = GetComponentInChildren<InRoomHUD>(Inactive::Include)) quest_button_ = hud->GetQuestButton();
  }
  if (quest_button_) quest_button_->on_click.Subscribe(this, &HomeQuestManager::ShowQuestWindow);
  quest_manager_->task_changed.Subscribe(this, &HomeQuestManager::InvalidateCacheAndUpdateWindow);
  quest_manager_->task_not_completed.Subscribe(this, &HomeQuestManager::TaskNotCompletedHandler);
  quest_manager_->need_to_show_hint.Subscribe(this, &HomeQuestManager::NeedToShowHintHandler);
}

void HomeQuestManager::OnDestroy() {
  // The quest manager belongs to the engine and can outlive this screen, so its events must not
  // keep pointing here.
  quest_manager_->task_changed.Unsubscribe(this, &HomeQuestManager::InvalidateCacheAndUpdateWindow);
  quest_manager_->task_not_completed.Unsubscribe(this, &HomeQuestManager::TaskNotCompletedHandler);
  quest_manager_->need_to_show_hint.Unsubscribe(this, &HomeQuestManager::NeedToShowHintHandler);
}

void HomeQuestManager::OnStart() {
  CheckIfNewRoomAndShowQuestWindow();
  CheckIfNeedToShowHint();
}

void HomeQuestManager::CheckIfNewRoomAndShowQuestWindow() {
  if (!G::pmemory->IsSet(SHOW_WINDOW_FOR_NEW_ROOM)) return;
  ShowQuestWindow();
  // Unset once the window is shown, so each setting of the flag opens it once.
  G::pmemory->Unset(SHOW_WINDOW_FOR_NEW_ROOM);
}

void HomeQuestManager::CheckIfNeedToShowHint() {
  if (!quest_manager_->IsNeedToShowHint()) return;
  ShowGrannyHint(quest_manager_->current_task());
  quest_manager_->SetHintShown();
  // Requests a save, so that the hint's shown mark is not left in memory alone.
  GameState::MarkNeedSave();
}

void HomeQuestManager::ShowHintForCurrentTask() { ShowGrannyHint(quest_manager_->current_task()); }

Ref<QuestGrannyHint> HomeQuestManager::ShowGrannyHint(const ConfRef<ConfQuestTask>& task) {
  has_hint_ = true;
  const Ref<QuestGrannyHint> hint = windows_->GetHintManager()->ShowQuestHint(*task);
  // The bubble removes itself, and its destruction is what clears the flag.
  hint->on_destroy.Subscribe(this, [this] { has_hint_ = false; });
  return hint;
}

Ref<QuestGrannyHint> HomeQuestManager::ShowGrannyHint(const ConfRef<ConfQuestTask>& task, uint32_t remaining_paws) {
  const Ref<QuestGrannyHint> hint = ShowGrannyHint(task);
  hint->SetProgressMode();
  // The call above has already put the task's full paw count on the bubble, so the remaining count
  // must be set after it.
  hint->SetPaws(remaining_paws);
  return hint;
}

void HomeQuestManager::NeedToShowHintHandler(ConfRef<ConfQuestTask> task) { ShowGrannyHint(task); }

void HomeQuestManager::TaskNotCompletedHandler(ConfRef<ConfQuestTask> task, uint32_t remaining_paws) {
  // When the full count is still missing there is no progress to show: with 5 required, 3
  // remaining brings up a bubble and 5 does not.
  if (remaining_paws != task->paws_required) ShowGrannyHint(task, remaining_paws);
}

void HomeQuestManager::UpdateCache() {
  if (cache_.is_valid) return;
  quest_manager_->FillTasksForUI(cache_.tasks);
  CalculateProgress(cache_);
  cache_.SetValid();
}

void HomeQuestManager::CalculateProgress(QuestInfo& info) {
  const auto n = static_cast<float>(info.tasks.size());
  const auto completed =
      static_cast<float>(std::ranges::count(info.tasks, EnumQuestTaskUIStatus::COMPLETED, &QuestTaskUIAdapter::status));
  info.progress = completed / n;
  // With 1 of 4 tasks done, progress is 0.25 and next_progress 0.5. With all 4 done it stays at 1,
  // where the sum would give 1.25.
  info.next_progress = std::abs(info.progress - 1) < 0.01f ? 1 : (completed + 1) / n;
  for (size_t i = 0; i < info.tasks.size(); ++i) {
    if (info.tasks[i].conf->reward.type != EnumQuestRewardType::NONE) {
      // A gift sits at the end of its task's stretch: the second of 4 tasks puts it at 0.5.
      info.gift_positions.push_back(static_cast<float>(i + 1) / n);
    }
  }
}

void HomeQuestManager::ShowQuestWindow() {
  UpdateCache();
  const Ref<QuestWindow> window = windows_->GetOrCreateWindow<QuestWindow>();
  window->SetQuestInfo(cache_).SetCharacter(*quest_manager_->current_character()).Show();
}

void HomeQuestManager::TryUpdateQuestWindow() {
  // Only looks the window up. Without one the cache stays invalid, and the tasks are gathered when
  // the window is next opened.
  const Ref<QuestWindow> window = windows_->GetWindow<QuestWindow>();
  if (!window) return;
  UpdateCache();
  window->SetQuestInfo(cache_).SetCharacter(*quest_manager_->current_character());
}

void HomeQuestManager::InvalidateCacheAndUpdateWindow() {
  // Must come first, or UpdateCache would keep the old tasks.
  cache_.Invalidate();
  TryUpdateQuestWindow();
}

Routine HomeQuestManager::ShowQuestWindowOnQuestFinish() {
  UpdateCache();
  const Ref<QuestWindow> window = windows_->GetOrCreateWindow<QuestWindow>();
  // The finish mode is set before Show, so the window opens in it.
  window->SetQuestInfo(cache_).SetCharacter(*quest_manager_->current_character()).SetTaskFinishMode().Show();
  co_await windows_->WaitForWindowClose<QuestWindow>();
}

}  // namespace mochi
