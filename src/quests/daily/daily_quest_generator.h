// Draws a new daily quest from a template: each stage takes its mandatory tasks and rewards, then weighted picks
// without repetition from the possible ones. It also finds a restored task's text again.
#pragma once

#include "config/conf_ref.h"
#include "quests/daily/daily_quest.h"

namespace mochi {

struct ConfDailyQuest;
struct ConfDailyQuestElement;
struct ConfDailyQuestReward;
struct ConfDailyQuestStage;

class DailyQuestGenerator : public Object {
 public:
  DailyQuestGenerator(ConfRef<ConfDailyQuest> mandatory_conf, ConfRef<ConfDailyQuest> conf, uint32_t quest_duration,
                      uint32_t mandatory_quest_duration);

  // For the row's id, stamps and kind. Each quest is a fresh draw from the generator's own stream, which leaves the
  // game's random numbers alone and is seeded from them once, so a seeded run repeats.
  Ref<DailyQuest> Generate(const DataDailyQuest& data, Ref<ITimeService> time_service) const;
  // The words of a restored task in the language of the moment: those of the first task of its kind in the mandatory
  // template, else in the common one (stages in order, mandatory tasks before possible ones). Empty when none has it.
  std::string GetTaskText(EnumEventType task_category) const;
  // The template whose words a restored task takes: the first of its kind in the stage of its id, in its quest's own
  // template, since a kind can have other words in another stage; failing that, the one `GetTaskText` reads. The
  // task keeps the template's words, not their translation, so they follow a switch of language. Null when none.
  const ConfDailyQuestTask* GetTaskTextOfStage(EnumEventType task_category, bool mandatory, uint32_t task_id) const;

  // In pick order. Stops early when the candidates run out.
  template <class T>
  static std::vector<T> GetRandomElements(std::vector<T> possible, uint32_t count, RandomStream& random);
  // Between the bounds, both included, cut towards zero.
  static uint32_t GetRandomCount(uint32_t min_count, uint32_t max_count, RandomStream& random);

  const uint32_t quest_duration;
  const uint32_t mandatory_quest_duration;
  const ConfRef<ConfDailyQuest> conf;
  const ConfRef<ConfDailyQuest> mandatory_conf;

 private:
  std::vector<Ref<DailyQuestStage>> GenerateStages(const ConfDailyQuest& conf, uint32_t quest_id,
                                                   RandomStream& random) const;
  std::vector<Ref<DailyQuestTask>> GenerateTasks(const std::vector<ConfDailyQuestTask>& mandatory_tasks,
                                                 const std::vector<ConfDailyQuestTask>& possible_tasks,
                                                 uint32_t tasks_count, uint32_t stage_id, RandomStream& random) const;
  std::vector<DailyQuestReward> GenerateRewards(const std::vector<ConfDailyQuestReward>& stage_mandatory_reward,
                                                const std::vector<ConfDailyQuestReward>& possible_rewards,
                                                uint32_t rewards_count, uint32_t stage_id, RandomStream& random) const;
  static void AddTask(std::vector<Ref<DailyQuestTask>>& tasks, uint32_t stage_id, const ConfDailyQuestTask& pattern,
                      RandomStream& random);
  static void AddReward(std::vector<DailyQuestReward>& rewards, uint32_t stage_id, const ConfDailyQuestReward& pattern,
                        RandomStream& random);
  static bool IsNoMoreGoldDresses();
  const ConfDailyQuestTask* FindTaskTextInConfs(EnumEventType task_category) const;
  static const ConfDailyQuestTask* FindTaskTextInStage(EnumEventType task_category, const ConfDailyQuestStage& stage);
  static const ConfDailyQuestTask* FindTaskTextInConf(EnumEventType task_category, const ConfDailyQuest& conf);

  mutable RandomStream random_;
};

}  // namespace mochi
