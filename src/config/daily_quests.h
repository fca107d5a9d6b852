// The patterns from which each day's quest is drawn.
#pragma once

#include "config/conf_base.h"
#include "data/saved/quest_rows.h"

namespace mochi {

struct ConfDailyQuestElement : BaseMetaStruct {
  RECORD(ConfDailyQuestElement, BaseMetaStruct);
  float chance = 0;  // A weight among those that are possible; a negative one would leave nothing drawn.
  uint32_t min_count = 1;
  uint32_t max_count = 1;
  std::string _text;
  std::vector<std::string> _text_list;

  LOCALISED_GETTER(text);
};

struct ConfDailyQuestTask : ConfDailyQuestElement {
  RECORD(ConfDailyQuestTask, ConfDailyQuestElement);
  EnumEventType category{};
};

struct ConfDailyQuestReward : ConfDailyQuestElement {
  RECORD(ConfDailyQuestReward, ConfDailyQuestElement);
  EnumDailyQuestReward category = EnumDailyQuestReward::GOLD;
};

// The counts include the mandatory tasks and rewards.
struct ConfDailyQuestStage : BaseMetaStruct {
  RECORD(ConfDailyQuestStage, BaseMetaStruct);
  uint32_t task_count = 0;
  uint32_t reward_count = 0;
  std::vector<ConfDailyQuestTask> mandatory_tasks;
  std::vector<ConfDailyQuestTask> possible_tasks;
  std::vector<ConfDailyQuestReward> mandatory_reward;
  std::vector<ConfDailyQuestReward> possible_reward;
};

// "@game/daily_quest" and "@game/first_daily_quest"
struct ConfDailyQuest : ConfBase {
  RECORD(ConfDailyQuest, ConfBase);
  uint32_t duration = 0;
  bool is_mandatory = false;
  std::vector<ConfDailyQuestStage> stages;
};

}  // namespace mochi
