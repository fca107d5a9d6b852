/*
 * Carries a game event up through the quest: the event manager calls a subscribed task, a finished
 * task tells its stage, and a stage with all tasks done waits in the quest's on_reward_grant.
 * GrantRewardsIfNeeded then pays it, and its completion activates the next stage. The clock runs
 * apart from this, in Update, which stamps start and completion and ends the quest. One-shot
 * events are swapped out before they fire, so that a handler may subscribe anew without being
 * called twice.
 */
#include "quests/daily/daily_quest.h"

#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "config/daily_quests.h"
#include "core/event_manager.h"
#include "economy/rewards/rewards.h"
#include "home/hud/hud_buttons.h"
#include "quests/daily/daily_quest_manager.h"

namespace mochi {
namespace {

// The object's row moves to the end of its list, so that each id has one.
template <class Row>
Row& ReplaceRow(std::vector<Row>& rows, uint32_t id) {
  if (const auto found = std::ranges::find(rows, id, &Row::id); found != rows.end()) rows.erase(found);
  // The reference points into the vector, so it holds only until the next row is added to the same
  // list.
  Row& row = rows.emplace_back();
  row.player_id = G::PLAYER_ID();
  row.id = id;
  return row;
}

IEventManager& Events() { return *G::engine->event_manager; }

}  // namespace

DailyQuestTask::DailyQuestTask(std::string text, EnumEventType category, uint32_t max_progress, uint32_t id,
                               uint32_t current_progress, std::vector<std::string> text_list)
    : id(id),
      category(category),
      current_progress(current_progress),
      max_progress(max_progress),
      text_(std::move(text)),
      text_list_(std::move(text_list)) {}

DailyQuestTask::DailyQuestTask(const ConfDailyQuestTask& conf, uint32_t max_progress, uint32_t id,
                               uint32_t current_progress)
    : DailyQuestTask(conf._text, conf.category, max_progress, id, current_progress, conf._text_list) {}

std::string DailyQuestTask::text() const { return LocalisedText(text_, text_list_, kNoCount); }

void DailyQuestTask::Activate(Callback<> on_complete_handler) {
  // At its target already, the task completes before the new handler is subscribed, so that
  // handler isn't called; the stage makes up for it by testing all tasks after its loop.
  if (IsComplete()) return Complete();
  on_complete.Subscribe(std::move(on_complete_handler));
  if (subscribed_) return;
  subscribed_ = true;
  Events().Subscribe(category, {this, &DailyQuestTask::OnEvent});
  // MAX_FEED finishes a feeding task in one go, so the task listens for both; Unsubscribe has to
  // mirror this pair.
  if (category == EnumEventType::CAT_FEED)
    Events().Subscribe(EnumEventType::MAX_FEED, {this, &DailyQuestTask::OnEvent});
}

void DailyQuestTask::Deactivate() {
  Unsubscribe();
  on_complete.Clear();
}

void DailyQuestTask::Unsubscribe() {
  if (!std::exchange(subscribed_, false)) return;
  Events().Unsubscribe(category, {this, &DailyQuestTask::OnEvent});
  if (category == EnumEventType::CAT_FEED) {
    Events().Unsubscribe(EnumEventType::MAX_FEED, {this, &DailyQuestTask::OnEvent});
  }
}

void DailyQuestTask::OnEvent(EnumEventType event_type) {
  if (!subscribed_) return;
  ++current_progress;
  on_event.Fire(*this);
  // A feeding task at 1 of 5 counts a MAX_FEED as 2, reports 2 to on_event, and is then set to 5
  // by Complete, since IsComplete tests for equality.
  if (current_progress >= max_progress ||
      (event_type == EnumEventType::MAX_FEED && category == EnumEventType::CAT_FEED)) {
    Complete();
  }
  // Comes after Complete, in which the stage may have marked the save as needed.
  GameState::SaveIfNeeded();
}

void DailyQuestTask::Complete() {
  Unsubscribe();
  current_progress = max_progress;
  const Event<> handlers = std::exchange(on_complete, {});
  handlers.Fire();
}

void DailyQuestTask::Save(std::vector<DataDailyQuestTask>& rows) const {
  DataDailyQuestTask& row = ReplaceRow(rows, id);
  row.category = category;
  row.current_progress = current_progress;
  // The target was drawn at random, so it must be saved; the text isn't, and is looked up again by
  // category and id.
  row.max_progress = max_progress;
}

void DailyQuestReward::Save(std::vector<DataDailyQuestReward>& rows) const {
  DataDailyQuestReward& row = ReplaceRow(rows, id);
  row.category = category;
  row.count = count;
}

DailyQuestStage::DailyQuestStage(std::vector<Ref<DailyQuestTask>> tasks, std::vector<DailyQuestReward> rewards,
                                 uint32_t id, EnumDailyQuestStageStatus status)
    : tasks(std::move(tasks)), rewards(std::move(rewards)), id(id), status_(status) {}

void DailyQuestStage::Activate(const Ref<DailyQuest>& daily_quest) {
  quest_ = daily_quest;
  for (const Ref<DailyQuestTask>& task : tasks) task->Activate({this, &DailyQuestStage::CheckProgress});
  // A stage restored as pending comes here too, and so waits for its grant again.
  if (AllTasksDone()) {
    PendingReward();
  } else {
    status_ = EnumDailyQuestStageStatus::ACTIVE;
  }
}

void DailyQuestStage::Deactivate() {
  for (const Ref<DailyQuestTask>& task : tasks) task->Deactivate();
  on_complete.Clear();
}

// True for a stage with no tasks, which therefore turns pending as soon as it is activated.
bool DailyQuestStage::AllTasksDone() const {
  return std::ranges::all_of(tasks, [](const Ref<DailyQuestTask>& task) { return task->IsComplete(); });
}

void DailyQuestStage::CheckProgress() {
  // The status test keeps a stage that is already pending from subscribing its grant a second
  // time.
  if (status_ == EnumDailyQuestStageStatus::ACTIVE && AllTasksDone()) PendingReward();
}

void DailyQuestStage::PendingReward() {
  MochiButton::SetNotification(true);
  status_ = EnumDailyQuestStageStatus::REWARD_PENDING;
  if (const Ref<DailyQuest> daily_quest = quest_) {
    daily_quest->on_reward_grant.Subscribe(this, &DailyQuestStage::GrantReward);
  }
  GameState::MarkNeedSave();
}

void DailyQuestStage::GrantReward() {
  if (status_ != EnumDailyQuestStageStatus::REWARD_PENDING) return;
  std::vector<ConfCountable> granted;
  for (const DailyQuestReward& reward : rewards) {
    granted.emplace_back(DailyQuestExtensions::GetRewardProtoId(reward.category), reward.count);
  }
  G::engine->cmd->Add(New<DailyRewardCommand>(Ref<DailyQuestStage>(this), granted));
  for (const ConfCountable& reward : granted) G::engine->rewards->Grant(reward);
  Complete();
}

void DailyQuestStage::Complete() {
  // Set before the handlers fire: ActivateCurrentStage looks for the first stage not completed and
  // would otherwise take this one again.
  status_ = EnumDailyQuestStageStatus::COMPLETED;
  const Event<> handlers = std::exchange(on_complete, {});
  handlers.Fire();
}

void DailyQuestStage::Save(std::vector<DataDailyQuestStage>& stages, std::vector<DataDailyQuestTask>& task_rows,
                           std::vector<DataDailyQuestReward>& reward_rows) const {
  ReplaceRow(stages, id).status = status_;
  for (const Ref<DailyQuestTask>& task : tasks) task->Save(task_rows);
  for (const DailyQuestReward& reward : rewards) reward.Save(reward_rows);
}

DailyQuest::DailyQuest(const DataDailyQuest& data, std::vector<Ref<DailyQuestStage>> stages, uint32_t duration,
                       Ref<ITimeService> time_service)
    : id(data.id),
      duration(duration),
      stages(std::move(stages)),
      start_stamp(data.start_stamp),
      complete_stamp(data.complete_stamp),
      time_service(std::move(time_service)),
      is_mandatory(data.is_mandatory) {}

Ref<DailyQuest> DailyQuest::Create(const DataDailyQuest& data, std::vector<Ref<DailyQuestStage>> stages,
                                   uint32_t duration, Ref<ITimeService> time_service) {
  const auto quest = New<DailyQuest>(data, std::move(stages), duration, std::move(time_service));
  // Stages are handed a Ref to the quest, so they are activated here, once New has returned one,
  // and not in the constructor.
  quest->ActivateCurrentStage();
  return quest;
}

void DailyQuest::ActivateCurrentStage() {
  const auto current = std::ranges::find_if(stages, [](const Ref<DailyQuestStage>& stage) {
    return stage->status() != EnumDailyQuestStageStatus::COMPLETED;
  });
  if (current == stages.end()) return;
  (*current)->on_complete.Subscribe(this, &DailyQuest::ActivateCurrentStage);
  (*current)->Activate(Ref<DailyQuest>(this));
}

void DailyQuest::Update(uint32_t now) {
  if (start_stamp == 0) {
    start_stamp = now;
    GameState::MarkNeedSave();
  }
  // Added in 64 bits, as a 32-bit sum could wrap: 4294967000 + 86400 would give 86104 and end the
  // quest at once. The last second still counts as running: started at 1000 with a duration of
  // 600, the quest finishes at 1601.
  if (static_cast<uint64_t>(start_stamp) + duration < now) return Finish();
  const bool all_completed = std::ranges::all_of(stages, [](const Ref<DailyQuestStage>& stage) {
    return stage->status() == EnumDailyQuestStageStatus::COMPLETED;
  });
  if (all_completed && complete_stamp == 0) {
    complete_stamp = now;
    GameState::MarkNeedSave();
  }
}

void DailyQuest::Finish() {
  const Event<> handlers = std::exchange(on_timeout, {});
  // The timeout handler may release the manager's Ref to this quest, so nothing after this call
  // may touch a member.
  handlers.Fire();
  GameState::MarkNeedSave();
}

uint32_t DailyQuest::GetRemainingTime() const {
  if (start_stamp == 0) return duration;
  return TimeLeft(start_stamp, duration, time_service->stamp());
}

void DailyQuest::GrantRewardsIfNeeded() {
  // Taken first: a grant may make the next stage pending at once, and that one waits for the next call.
  const Event<> grants = std::exchange(on_reward_grant, {});
  grants.Fire();
}

bool DailyQuest::IsTaskComplete(EnumEventType task_type) const {
  // Looks through the later stages too, not just the current one; a single finished task of the
  // kind is enough.
  return std::ranges::any_of(stages, [&](const Ref<DailyQuestStage>& stage) {
    return std::ranges::any_of(stage->tasks, [&](const Ref<DailyQuestTask>& task) {
      return task->category == task_type && task->IsComplete();
    });
  });
}

void DailyQuest::Deactivate() {
  for (const Ref<DailyQuestStage>& stage : stages) stage->Deactivate();
  // A reward still pending goes with the handlers: a later GrantRewardsIfNeeded on this quest
  // grants nothing.
  on_reward_grant.Clear();
}

void DailyQuest::Save(std::vector<DataDailyQuest>& quests, std::vector<DataDailyQuestStage>& stage_rows,
                      std::vector<DataDailyQuestTask>& task_rows,
                      std::vector<DataDailyQuestReward>& reward_rows) const {
  DataDailyQuest& row = ReplaceRow(quests, id);
  row.start_stamp = start_stamp;
  row.complete_stamp = complete_stamp;
  row.is_mandatory = is_mandatory;
  // Rows move to the end one by one, so saving in stage order keeps that order in the lists, which
  // the loader follows when it rebuilds the stages.
  for (const Ref<DailyQuestStage>& stage : stages) stage->Save(stage_rows, task_rows, reward_rows);
}

}  // namespace mochi
