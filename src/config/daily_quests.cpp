/*
 * Registers the fields of the daily quest patterns, each derived type listing just what it adds;
 * chance is bounded to 0..1e6 and a stage's counts to 0..100.
 */
#include "config/daily_quests.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfDailyQuestElement, Within(chance, 0, 1e6), min_count, max_count, _text, _text_list);
DEFINE_RECORD(ConfDailyQuestTask, category);
DEFINE_RECORD(ConfDailyQuestReward, category);
DEFINE_RECORD(ConfDailyQuestStage, Within(task_count, 0, 100), Within(reward_count, 0, 100), mandatory_tasks,
              possible_tasks, mandatory_reward, possible_reward);
DEFINE_RECORD(ConfDailyQuest, duration, is_mandatory, stages);

}  // namespace mochi
