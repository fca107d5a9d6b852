// One day's quest: stages worked through in order, each of tasks that count game events and of rewards that wait until
// the player opens the pet window. Each object writes its own saved row; DailyQuestLoader rebuilds them.
#pragma once

#include "core/event_type.h"
#include "core/time_service.h"
#include "data/saved/quest_rows.h"

namespace mochi {

class DailyQuest;
struct ConfDailyQuestTask;

class DailyQuestTask : public Object {
 public:
  // The text as a config gives it, in English, which is translated as it is shown.
  DailyQuestTask(std::string text, EnumEventType category, uint32_t max_progress, uint32_t id,
                 uint32_t current_progress = 0, std::vector<std::string> text_list = {});
  DailyQuestTask(const ConfDailyQuestTask& conf, uint32_t max_progress, uint32_t id, uint32_t current_progress = 0);

  // Counts from now on, or completes at once when it is at its target already.
  void Activate(Callback<> on_complete);
  // Stops counting, and keeps its progress: for a quest that is being replaced.
  void Deactivate();
  bool IsComplete() const { return current_progress == max_progress; }
  void Save(std::vector<DataDailyQuestTask>& rows) const;

  const uint32_t id;
  const EnumEventType category;
  uint32_t current_progress;
  const uint32_t max_progress;
  // In the language of the moment.
  std::string text() const;
  // After each counted event. Views add and remove their own handlers.
  Event<DailyQuestTask&> on_event;
  // Once.
  Event<> on_complete;

 private:
  void OnEvent(EnumEventType event_type);
  void Complete();
  void Unsubscribe();

  const std::string text_;
  const std::vector<std::string> text_list_;
  bool subscribed_ = false;
};

struct DailyQuestReward {
  void Save(std::vector<DataDailyQuestReward>& rows) const;

  EnumDailyQuestReward category = EnumDailyQuestReward::GOLD;
  uint32_t count = 0;
  uint32_t id = 0;
};

class DailyQuestStage : public Object {
 public:
  DailyQuestStage(std::vector<Ref<DailyQuestTask>> tasks, std::vector<DailyQuestReward> rewards, uint32_t id,
                  EnumDailyQuestStageStatus status);

  void Activate(const Ref<DailyQuest>& daily_quest);
  void Deactivate();
  void Save(std::vector<DataDailyQuestStage>& stages, std::vector<DataDailyQuestTask>& tasks,
            std::vector<DataDailyQuestReward>& rewards) const;

  EnumDailyQuestStageStatus status() const { return status_; }
  Link<DailyQuest> quest() const { return quest_; }

  std::vector<Ref<DailyQuestTask>> tasks;
  std::vector<DailyQuestReward> rewards;
  const uint32_t id;
  // Once.
  Event<> on_complete;

 private:
  bool AllTasksDone() const;
  void CheckProgress();
  void PendingReward();
  void GrantReward();
  void Complete();

  EnumDailyQuestStageStatus status_;
  Link<DailyQuest> quest_;
};

class DailyQuest : public Object {
 public:
  // Not yet counting: Create also activates the current stage.
  DailyQuest(const DataDailyQuest& data, std::vector<Ref<DailyQuestStage>> stages, uint32_t duration,
             Ref<ITimeService> time_service);
  static Ref<DailyQuest> Create(const DataDailyQuest& data, std::vector<Ref<DailyQuestStage>> stages, uint32_t duration,
                                Ref<ITimeService> time_service);

  // With the current stamp, in each frame.
  void Update(uint32_t current_timestamp);
  // 0 once it is over; all of the duration before it has started.
  uint32_t GetRemainingTime() const;
  // Grants what the stages that are done wait for, in the order they got done.
  void GrantRewardsIfNeeded();
  bool IsMandatory() const { return is_mandatory == 1; }
  bool IsCompleted() const { return complete_stamp != 0; }
  bool IsTaskComplete(EnumEventType task_type) const;
  // Stops the tasks from counting: for a quest that another replaces.
  void Deactivate();
  void Save(std::vector<DataDailyQuest>& quests, std::vector<DataDailyQuestStage>& stages,
            std::vector<DataDailyQuestTask>& tasks, std::vector<DataDailyQuestReward>& rewards) const;

  // Once, when its time has run out.
  Event<> on_timeout;
  const uint32_t id;
  const uint32_t duration;
  std::vector<Ref<DailyQuestStage>> stages;
  uint32_t start_stamp;
  uint32_t complete_stamp;
  const Ref<ITimeService> time_service;
  const uint32_t is_mandatory;
  Event<> on_reward_grant;

 private:
  void ActivateCurrentStage();
  void Finish();
};

}  // namespace mochi
