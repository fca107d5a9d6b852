/*
 * Finds the next quest id by the largest saved one, as rows may stand in any order.
 */
#include "quests/daily/daily_quest_id.h"

#include <algorithm>

#include "data/saved/quest_rows.h"

namespace mochi {

uint32_t DailyQuestId::GenerateQuestId(const std::vector<DataDailyQuest>& quests) {
  if (quests.empty()) return QUESTS_ID_MULTIPLIER;
  return std::ranges::max(quests, {}, &DataDailyQuest::id).id + QUESTS_ID_MULTIPLIER;
}

}  // namespace mochi
