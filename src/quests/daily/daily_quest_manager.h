// The daily quest service, `Engine::daily_quest_manager`: it picks the saved quest that is current or makes a new one,
// steps it, saves it and starts the next when its time runs out. First quests come from the first template until one
// is completed in time; then from the common one.
#pragma once

#include "app/commands/command.h"
#include "config/conf_base.h"
#include "quests/daily/daily_quest.h"

namespace mochi {

class DailyQuestGenerator;
struct ConfDailyQuest;

// Rebuilds a saved quest from its rows.
class DailyQuestLoader : public Object {
 public:
  DailyQuestLoader(uint32_t quest_duration, uint32_t mandatory_quest_duration, Ref<ITimeService> time_service,
                   Ref<DailyQuestGenerator> generator);

  Ref<DailyQuest> Load(const DataDailyQuest& data, const std::vector<DataDailyQuestStage>& stages,
                       const std::vector<DataDailyQuestTask>& tasks,
                       const std::vector<DataDailyQuestReward>& rewards) const;

  const uint32_t quest_duration;
  const uint32_t mandatory_quest_duration;
  const Ref<ITimeService> time_service;
  const Ref<DailyQuestGenerator> generator;

 private:
  // Rows and elements of one quest, and of one stage, in list order.
  static std::vector<DataDailyQuestStage> GetAssociatedStagesData(const std::vector<DataDailyQuestStage>& rows,
                                                                  uint32_t quest_id);
  static std::vector<DataDailyQuestTask> GetAssociatedTasksData(const std::vector<DataDailyQuestTask>& rows,
                                                                uint32_t quest_id);
  static std::vector<DataDailyQuestReward> GetAssociatedRewardsData(const std::vector<DataDailyQuestReward>& rows,
                                                                    uint32_t quest_id);
  std::vector<Ref<DailyQuestTask>> CreateTasks(const std::vector<DataDailyQuestTask>& rows, bool mandatory) const;
  static std::vector<DailyQuestReward> CreateRewards(const std::vector<DataDailyQuestReward>& rows);
  static std::vector<Ref<DailyQuestStage>> CreateStages(const std::vector<DataDailyQuestStage>& rows,
                                                        const std::vector<Ref<DailyQuestTask>>& tasks,
                                                        const std::vector<DailyQuestReward>& rewards);
  static std::vector<Ref<DailyQuestTask>> GetAssociatedTasks(const std::vector<Ref<DailyQuestTask>>& tasks,
                                                             uint32_t stage_id);
  static std::vector<DailyQuestReward> GetAssociatedRewards(const std::vector<DailyQuestReward>& rewards,
                                                            uint32_t stage_id);
};

class DailyQuestManager : public Object {
 public:
  DailyQuestManager(std::string_view mandatory_conf_str_id, std::string_view conf_str_id,
                    Ref<ITimeService> time_service);

  Ref<DailyQuest> quest() const { return quest_; }
  void Load(const std::vector<DataDailyQuest>& quests, const std::vector<DataDailyQuestStage>& stages,
            const std::vector<DataDailyQuestTask>& tasks, const std::vector<DataDailyQuestReward>& rewards);
  void Save(std::vector<DataDailyQuest>& quests, std::vector<DataDailyQuestStage>& stages,
            std::vector<DataDailyQuestTask>& tasks, std::vector<DataDailyQuestReward>& rewards) const;
  void Update();

  const Ref<ITimeService> time_service;
  const ConfRef<ConfDailyQuest> conf;
  const ConfRef<ConfDailyQuest> mandatory_conf;
  const uint32_t quest_duration;
  const uint32_t mandatory_quest_duration;
  const Ref<DailyQuestGenerator> quest_generator;
  const Ref<DailyQuestLoader> quest_loader;

 private:
  DataDailyQuest GetActualQuestData(const std::vector<DataDailyQuest>& quests) const;
  DataDailyQuest GetCommonQuestData(const std::vector<DataDailyQuest>& quests, uint32_t now) const;
  Ref<DailyQuest> GetQuest(const std::vector<DataDailyQuestStage>& stages, const std::vector<DataDailyQuestTask>& tasks,
                           const std::vector<DataDailyQuestReward>& rewards, const DataDailyQuest& data) const;
  static bool NeedToGenerateQuest(const DataDailyQuest& data) { return data.start_stamp == 0; }
  void SetQuest(Ref<DailyQuest> quest);
  void StartNewQuest();

  Ref<DailyQuest> quest_;
};

namespace DailyQuestExtensions {

inline constexpr Vec2 COMPLETION_MARK_VISIBLE_POS{170, 0};
inline constexpr Vec2 COMPLETION_MARK_HIDDEN_POS{0, 0};

// These throw std::out_of_range for a category that has none.
uint32_t GetRewardProtoId(EnumDailyQuestReward category);
std::string GetRewardIconPath(EnumDailyQuestReward reward_category);
std::string GetTaskIconPath(EnumEventType category);

inline bool IsCompleted(const DataDailyQuest& data) { return data.start_stamp != 0 && data.complete_stamp != 0; }
inline bool IsExpired(const DataDailyQuest& data, uint32_t quest_duration, uint32_t time_stamp) {
  return static_cast<uint64_t>(data.start_stamp) + quest_duration < time_stamp;
}

}  // namespace DailyQuestExtensions

// Shows the reward window of a stage whose rewards have just been granted, and then refreshes the pet window.
class DailyRewardCommand : public Command {
 public:
  DailyRewardCommand(const Ref<DailyQuestStage>& /*stage*/, std::vector<ConfCountable> rewards)
      : rewards(std::move(rewards)) {}

  Routine OnExecute() override;

  const std::vector<ConfCountable> rewards;
};

}  // namespace mochi
