// The saved rows of the story, the tutorial and the daily quests.
#pragma once

#include "core/event_type.h"
#include "data/runtime/record.h"

namespace mochi {

NAMED_ENUM(EnumTutorialHudState, HIDDEN, FIND_MOCHI, PLAY_BUTTON, QUEST_BUTTON, GOLD_INDICATOR, LIVES_ICON,
           SHARE_BUTTON, SETTINGS_BUTTON, DRESS_BUTTON, PHOTO_STUDIO_BUTTON, HOME_BUTTON);
// REWARD_PENDING stands between ACTIVE and COMPLETED, so a stage whose reward is still owed can be
// told from one that is over.
NAMED_ENUM(EnumDailyQuestStageStatus, INACTIVE, ACTIVE, REWARD_PENDING, COMPLETED);
NAMED_ENUM(EnumDailyQuestReward, GOLD, DIAMOND, INFINITE_LIVES_30M, STARTER_BOMB_BOOSTER, STARTER_RAINBOW_BOOSTER);

struct DataQuest {
  VALUE_RECORD(DataQuest);
  uint32_t player_id = 0;
  uint32_t current_quest = 0;
  uint32_t current_task = 0;
  // Flags in these rows are numbers, not bools, and start at 0.
  uint32_t is_task_finished = 0;
  uint32_t is_hint_shown = 0;
};

struct DataTutorial {
  VALUE_RECORD(DataTutorial);
  uint32_t player_id = 0;
  uint32_t current_step = 0;
  // A new tutorial row starts with the HUD hidden.
  EnumTutorialHudState hud_state = EnumTutorialHudState::HIDDEN;
  uint32_t is_tutorial_finished = 0;
};

// Only ids tie the daily rows together: quest 2000 has the stages 2100, 2200, ..., and stage 2100 has the tasks and
// rewards 2101, 2102, ...
struct DataDailyQuest {
  VALUE_RECORD(DataDailyQuest);
  uint32_t player_id = 0;
  uint32_t id = 0;
  uint32_t start_stamp = 0;
  uint32_t complete_stamp = 0;
  uint32_t is_mandatory = 0;
};

// Stage ids go up by 100, which leaves 2101 to 2199 for the tasks and rewards of stage 2100. A new
// id must stay inside that range, or it would run into stage 2200.
struct DataDailyQuestStage {
  VALUE_RECORD(DataDailyQuestStage);
  uint32_t player_id = 0;
  uint32_t id = 0;
  EnumDailyQuestStageStatus status = EnumDailyQuestStageStatus::INACTIVE;
};

struct DataDailyQuestTask {
  VALUE_RECORD(DataDailyQuestTask);
  uint32_t player_id = 0;
  uint32_t id = 0;
  // Starts as the enum's zero value, so set it whenever a row is made.
  EnumEventType category{};
  uint32_t current_progress = 0;
  // The goal is saved beside the progress, so a row can be judged by itself.
  uint32_t max_progress = 0;
};

struct DataDailyQuestReward {
  VALUE_RECORD(DataDailyQuestReward);
  uint32_t player_id = 0;
  // A task and a reward may both be 2101, because DataWorld keeps them in separate lists. An id
  // alone doesn't tell which of the two is meant.
  uint32_t id = 0;
  EnumDailyQuestReward category = EnumDailyQuestReward::GOLD;
  uint32_t count = 0;
};

}  // namespace mochi
