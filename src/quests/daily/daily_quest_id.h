// The numbering that ties the saved daily rows together: quest 3000 has the stages 3100, 3200, ..., and stage 3100 the
// tasks 3101, 3102, ... and, counted apart, the rewards 3101, 3102, ...
#pragma once

#include <cstdint>
#include <vector>

namespace mochi {

struct DataDailyQuest;

namespace DailyQuestId {

inline constexpr uint32_t QUESTS_ID_MULTIPLIER = 1000;
inline constexpr uint32_t STAGES_ID_MULTIPLIER = 100;

// After the largest saved one; the first is 1000.
uint32_t GenerateQuestId(const std::vector<DataDailyQuest>& quests);
inline uint32_t GenerateQuestId(uint32_t previous_quest_id) { return previous_quest_id + QUESTS_ID_MULTIPLIER; }
// `stages_count` and `elements_count` are those made before it.
inline uint32_t GenerateStageId(uint32_t stages_count, uint32_t quest_id) {
  return quest_id + STAGES_ID_MULTIPLIER * stages_count + STAGES_ID_MULTIPLIER;
}
inline uint32_t GenerateElementId(uint32_t elements_count, uint32_t stage_id) { return stage_id + elements_count + 1; }

inline uint32_t GetQuestId(uint32_t element_id) { return element_id / QUESTS_ID_MULTIPLIER * QUESTS_ID_MULTIPLIER; }
// Of the stage that holds a task or reward, counted from 0; past any stage for an id that names none.
inline uint32_t GetStageIndex(uint32_t element_id) {
  return element_id % QUESTS_ID_MULTIPLIER / STAGES_ID_MULTIPLIER - 1;
}
inline bool IsElementBelongsToStage(uint32_t element_id, uint32_t stage_id) {
  return element_id / STAGES_ID_MULTIPLIER * STAGES_ID_MULTIPLIER == stage_id;
}

}  // namespace DailyQuestId
}  // namespace mochi
