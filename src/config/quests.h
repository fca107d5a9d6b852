// The story's quest line and the tutorial's settings.
#pragma once

#include "config/conf_base.h"

namespace mochi {

NAMED_ENUM(EnumQuestCharacter, GRANNY, ALICE, JOE);
NAMED_ENUM(EnumQuestCommandType, UNCOVER_DECOR, PLACE_DECOR, ASK_CAT_NAME, FOCUS_ON_DECOR, SHOW_MESSAGE,
           APPLY_DECOR_LOOK, APPLY_FLOOR_LOOK, APPLY_WALL_LOOK, REMOVE_DECOR, RELEASE_CAT_AI,
           WAIT_FOR_CAT_LOSE_INTEREST);
NAMED_ENUM(EnumQuestRewardType, NONE, ROOM, COUNTABLE, DRESS);
NAMED_ENUM(EnumOnQuestRewardGrant, NONE, SHOW_MOCHIS_WINDOW);
NAMED_ENUM(EnumTutorialQuestEvent, NONE, AFTER_FIRST_M3, AFTER_HOME_BUTTON);

struct ConfCharacter : BaseMetaStruct {
  RECORD(ConfCharacter, BaseMetaStruct);
  EnumQuestCharacter character = EnumQuestCharacter::GRANNY;
  std::string _name;
  std::string _genitive_case;
  uint32_t arrive_id = 0;  // The task from which this character leads.
  std::vector<std::string> _name_list;
  std::vector<std::string> _genitive_case_list;

  LOCALISED_GETTER(genitive_case);
};

struct ConfQuestCommand : BaseMetaStruct {
  RECORD(ConfQuestCommand, BaseMetaStruct);
  EnumQuestCommandType type = EnumQuestCommandType::UNCOVER_DECOR;
  std::string target;  // The name of a cover, a placement, a message or a look, by `type`.
  std::string value;   // The look of APPLY_DECOR_LOOK.
};

struct ConfTaskReward : BaseMetaStruct {
  RECORD(ConfTaskReward, BaseMetaStruct);
  EnumQuestRewardType type = EnumQuestRewardType::NONE;
  uint32_t proto_id = 0;  // The room or the dress.
  std::vector<ConfCountable> countable_rewards;
  EnumOnQuestRewardGrant on_grant = EnumOnQuestRewardGrant::NONE;
};

struct ConfQuestTask : BaseMetaStruct {
  RECORD(ConfQuestTask, BaseMetaStruct);
  uint32_t id = 0;  // Ids grow along the whole quest line.
  std::string stat_id;
  uint8_t paws_required = 1;
  std::vector<ConfQuestCommand> commands;
  ConfTaskReward reward;
  std::string icon_path;
  std::string description;  // The name of a ConfMessage.
  EnumTutorialQuestEvent wait_for_event = EnumTutorialQuestEvent::NONE;
  bool show_hint_on_start = true;
};

struct ConfQuest : BaseMetaStruct {
  RECORD(ConfQuest, BaseMetaStruct);
  uint32_t id = 0;
  std::string stat_id;
  uint32_t target_room = 0;
  std::vector<ConfQuestTask> tasks;
};

// "@quests/quests"
struct ConfQuestsTable : ProtoBase {
  RECORD(ConfQuestsTable, ProtoBase);
  std::vector<ConfCharacter> characters;
  std::vector<ConfQuest> quests;
};

// "@tutorial/tutorial"
struct ConfTutorial : ProtoBase {
  RECORD(ConfTutorial, ProtoBase);
  ConfCountable reward_for_cat_name;
  ConfCountable reward_for_share;
  uint32_t do_not_show_unlocks_level = 7;
};

}  // namespace mochi
