/*
 * Defines the records of the story, tutorial and daily quest rows. No field here is Optional,
 * though DataWorld marks each of the members that hold these rows as Optional.
 */
#include "data/saved/quest_rows.h"

#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_VALUE_RECORD(DataQuest, player_id, current_quest, current_task, is_task_finished, is_hint_shown);
DEFINE_VALUE_RECORD(DataTutorial, player_id, current_step, hud_state, is_tutorial_finished);
DEFINE_VALUE_RECORD(DataDailyQuest, player_id, id, start_stamp, complete_stamp, is_mandatory);
DEFINE_VALUE_RECORD(DataDailyQuestStage, player_id, id, status);
DEFINE_VALUE_RECORD(DataDailyQuestTask, player_id, id, category, current_progress, max_progress);
DEFINE_VALUE_RECORD(DataDailyQuestReward, player_id, id, category, count);

}  // namespace mochi
