/*
 * Turns a template into a running quest: Generate picks template and duration by the row's
 * is_mandatory, draws the tasks and rewards of all stages up front, and hands them to
 * DailyQuest::Create, which activates the first stage. Ids follow from how many elements were
 * added before, so the order of adding is part of the saved numbering. The lookups at the end find
 * a template by task category, for restored tasks, whose rows hold no words.
 */
#include "quests/daily/daily_quest_generator.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/stocks/stock_util.h"
#include "config/daily_quests.h"
#include "config/game_settings.h"
#include "config/store/extensible_configs.h"
#include "config/wardrobe.h"
#include "core/values.h"
#include "quests/daily/daily_quest_id.h"

namespace mochi {
namespace {

// A point between 0 and the sum of the weights, so the chances of a list needn't add up to 1.
float GetRandomChance(const auto& elements, RandomStream& random) {
  float sum = 0;
  for (const ConfDailyQuestElement& element : elements) sum += element.chance;
  return random.Float(0, sum);
}

}  // namespace

DailyQuestGenerator::DailyQuestGenerator(ConfRef<ConfDailyQuest> mandatory_conf, ConfRef<ConfDailyQuest> conf,
                                         uint32_t quest_duration, uint32_t mandatory_quest_duration)
    : quest_duration(quest_duration),
      mandatory_quest_duration(mandatory_quest_duration),
      conf(std::move(conf)),
      mandatory_conf(std::move(mandatory_conf)),
      random_(Random::stream().Bits()) {}

Ref<DailyQuest> DailyQuestGenerator::Generate(const DataDailyQuest& data, Ref<ITimeService> time_service) const {
  const bool mandatory = DbExtensions::ToBool(data.is_mandatory);
  const ConfDailyQuest& pattern = mandatory ? *mandatory_conf : *conf;
  return DailyQuest::Create(data, GenerateStages(pattern, data.id, random_),
                            mandatory ? mandatory_quest_duration : quest_duration, std::move(time_service));
}

std::vector<Ref<DailyQuestStage>> DailyQuestGenerator::GenerateStages(const ConfDailyQuest& pattern, uint32_t quest_id,
                                                                      RandomStream& random) const {
  std::vector<Ref<DailyQuestStage>> stages;
  for (const ConfDailyQuestStage& stage : pattern.stages) {
    // For quest 3000 the stages get 3100, 3200 and so on. A tenth stage would get 4000, the id of
    // the next quest, so a template can hold nine at most.
    const uint32_t stage_id = DailyQuestId::GenerateStageId(static_cast<uint32_t>(stages.size()), quest_id);
    stages.push_back(New<DailyQuestStage>(
        GenerateTasks(stage.mandatory_tasks, stage.possible_tasks, stage.task_count, stage_id, random),
        GenerateRewards(stage.mandatory_reward, stage.possible_reward, stage.reward_count, stage_id, random), stage_id,
        EnumDailyQuestStageStatus::INACTIVE));
  }
  return stages;
}

std::vector<Ref<DailyQuestTask>> DailyQuestGenerator::GenerateTasks(
    const std::vector<ConfDailyQuestTask>& mandatory_tasks, const std::vector<ConfDailyQuestTask>& possible_tasks,
    uint32_t tasks_count, uint32_t stage_id, RandomStream& random) const {
  std::vector<Ref<DailyQuestTask>> tasks;
  for (const ConfDailyQuestTask& pattern : mandatory_tasks) AddTask(tasks, stage_id, pattern, random);
  // The count includes the mandatory tasks: with 1 made and a count of 3, two are picked. With 4
  // made the test below gives 0, where the unsigned difference would wrap to a huge number.
  const uint32_t made = static_cast<uint32_t>(tasks.size());
  for (const ConfDailyQuestTask& pick :
       GetRandomElements(possible_tasks, tasks_count > made ? tasks_count - made : 0, random)) {
    // A pick dropped here isn't drawn again, so the stage gets fewer tasks than its count; the ids
    // still have no gap, as they are numbered by the tasks added.
    if (pick.category == EnumEventType::BUY_DRESS && IsNoMoreGoldDresses()) {
      Log::Error("Can't generate BUY_DRESS task because player have all dresses for money");
      continue;
    }
    AddTask(tasks, stage_id, pick, random);
  }
  return tasks;
}

std::vector<DailyQuestReward> DailyQuestGenerator::GenerateRewards(
    const std::vector<ConfDailyQuestReward>& stage_mandatory_reward,
    const std::vector<ConfDailyQuestReward>& possible_rewards, uint32_t rewards_count, uint32_t stage_id,
    RandomStream& random) const {
  std::vector<DailyQuestReward> rewards;
  for (const ConfDailyQuestReward& pattern : stage_mandatory_reward) AddReward(rewards, stage_id, pattern, random);
  const uint32_t made = static_cast<uint32_t>(rewards.size());
  for (const ConfDailyQuestReward& pick :
       GetRandomElements(possible_rewards, rewards_count > made ? rewards_count - made : 0, random)) {
    AddReward(rewards, stage_id, pick, random);
  }
  return rewards;
}

void DailyQuestGenerator::AddTask(std::vector<Ref<DailyQuestTask>>& tasks, uint32_t stage_id,
                                  const ConfDailyQuestTask& pattern, RandomStream& random) {
  // Taken before the push, since it counts the tasks already there: the first of stage 3100 gets
  // 3101. At most 99 fit, as the hundredth would get 3200, the next stage's id.
  const uint32_t id = DailyQuestId::GenerateElementId(static_cast<uint32_t>(tasks.size()), stage_id);
  tasks.push_back(New<DailyQuestTask>(pattern, GetRandomCount(pattern.min_count, pattern.max_count, random), id));
}

void DailyQuestGenerator::AddReward(std::vector<DailyQuestReward>& rewards, uint32_t stage_id,
                                    const ConfDailyQuestReward& pattern, RandomStream& random) {
  rewards.push_back({.category = pattern.category,
                     .count = GetRandomCount(pattern.min_count, pattern.max_count, random),
                     .id = DailyQuestId::GenerateElementId(static_cast<uint32_t>(rewards.size()), stage_id)});
}

// Draws by weight from its own copy of the list, so the template stays whole. With chances 1, 2
// and 3, a point of 2.5 passes the running sum 1 and stops at 3, which takes the second; the next
// point is then drawn between 0 and 4.
template <class T>
std::vector<T> DailyQuestGenerator::GetRandomElements(std::vector<T> candidates, uint32_t count, RandomStream& random) {
  std::vector<T> picks;
  while (picks.size() < count && !candidates.empty()) {
    const float r = GetRandomChance(candidates, random);
    float sum = 0;
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
      sum += it->chance;
      // The running sum adds the same floats in the same order as GetRandomChance, so it ends at
      // the same upper bound and a point within it finds an element.
      if (r > sum) continue;
      picks.push_back(std::move(*it));
      candidates.erase(it);
      // The erase has made the iterator invalid, so the loop must end here.
      break;
    }
  }
  return picks;
}

// The body is in this file, so other files can link against these two element types alone.
template std::vector<ConfDailyQuestTask> DailyQuestGenerator::GetRandomElements(std::vector<ConfDailyQuestTask>,
                                                                                uint32_t, RandomStream&);
template std::vector<ConfDailyQuestReward> DailyQuestGenerator::GetRandomElements(std::vector<ConfDailyQuestReward>,
                                                                                  uint32_t, RandomStream&);

uint32_t DailyQuestGenerator::GetRandomCount(uint32_t min_count, uint32_t max_count, RandomStream& random) {
  // From 3 to 6, a draw of 4.8 gives 4.
  return ToInt<uint32_t>(random.Float(static_cast<float>(min_count), static_cast<float>(max_count)));
}

bool DailyQuestGenerator::IsNoMoreGoldDresses() {
  const uint32_t money = G::engine->settings->money;
  const auto store = Engine::conf().Get<ProtoClothesStore>("@game/clothes");
  for (const ConfClothesStoreSection& section : store->sections) {
    for (const uint32_t id : section.list) {
      const auto dress = Engine::conf().Get<ProtoDressable>(id);
      // One dress priced in money that the player has none of is enough; whether they can afford
      // it isn't asked.
      if (dress->price.proto_id == money && !StockUtil::HaveAny(id)) return false;
    }
  }
  return true;
}

std::string DailyQuestGenerator::GetTaskText(EnumEventType task_category) const {
  const ConfDailyQuestTask* task = FindTaskTextInConfs(task_category);
  return task ? task->text() : std::string();
}

const ConfDailyQuestTask* DailyQuestGenerator::GetTaskTextOfStage(EnumEventType task_category, bool mandatory,
                                                                  uint32_t task_id) const {
  const std::vector<ConfDailyQuestStage>& stages = (mandatory ? *mandatory_conf : *conf).stages;
  // Task 3205 gives index 1, the second stage. An id without a stage part, such as 3005, wraps
  // below 0 to the largest uint32_t and so fails the size test.
  if (const uint32_t stage = DailyQuestId::GetStageIndex(task_id); stage < stages.size()) {
    if (const ConfDailyQuestTask* task = FindTaskTextInStage(task_category, stages[stage])) return task;
  }
  return FindTaskTextInConfs(task_category);
}

const ConfDailyQuestTask* DailyQuestGenerator::FindTaskTextInConfs(EnumEventType task_category) const {
  if (const ConfDailyQuestTask* task = FindTaskTextInConf(task_category, *mandatory_conf)) return task;
  return FindTaskTextInConf(task_category, *conf);
}

const ConfDailyQuestTask* DailyQuestGenerator::FindTaskTextInStage(EnumEventType task_category,
                                                                   const ConfDailyQuestStage& stage) {
  // Walks pointers to the lists, not copies, as the result points into the template and must
  // outlive this call.
  for (const auto* list : {&stage.mandatory_tasks, &stage.possible_tasks}) {
    for (const ConfDailyQuestTask& task : *list) {
      if (task.category == task_category) return &task;
    }
  }
  return nullptr;
}

const ConfDailyQuestTask* DailyQuestGenerator::FindTaskTextInConf(EnumEventType task_category,
                                                                  const ConfDailyQuest& pattern) {
  for (const ConfDailyQuestStage& stage : pattern.stages) {
    if (const ConfDailyQuestTask* task = FindTaskTextInStage(task_category, stage)) return task;
  }
  return nullptr;
}

}  // namespace mochi
