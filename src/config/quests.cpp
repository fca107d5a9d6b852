/*
 * Registers the fields of the quest line and the tutorial. Quests hold their tasks by value, and
 * tasks their commands and reward, so one ConfQuestsTable carries the whole line.
 */
#include "config/quests.h"

#include "config/conf_base.h"
#include "config/homes.h"
#include "data/runtime/define_record.h"

namespace mochi {

DEFINE_RECORD(ConfCharacter, character, _name, _genitive_case, arrive_id, _name_list, _genitive_case_list);
DEFINE_RECORD(ConfQuestCommand, type, target, value);
// The id is declared with the wide ProtoBase because `type` decides whether it names a room or a
// dress.
DEFINE_RECORD(ConfTaskReward, type, IdOf<ProtoBase>(proto_id), countable_rewards, on_grant);
DEFINE_RECORD(ConfQuestTask, id, stat_id, paws_required, commands, reward, AssetPath(icon_path), description,
              wait_for_event, show_hint_on_start);
DEFINE_RECORD(ConfQuest, id, stat_id, IdOf<ProtoRoom>(target_room), tasks);
DEFINE_RECORD(ConfQuestsTable, characters, quests);
DEFINE_RECORD(ConfTutorial, reward_for_cat_name, reward_for_share, do_not_show_unlocks_level);

}  // namespace mochi
