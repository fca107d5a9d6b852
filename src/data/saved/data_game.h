// The whole saved game, as it is kept on the device and on the server.
#pragma once

#include "data/saved/home_rows.h"
#include "data/saved/offer_rows.h"
#include "data/saved/pet_rows.h"
#include "data/saved/player_rows.h"
#include "data/saved/quest_rows.h"

namespace mochi {

struct DataWorld : BaseMetaStruct {
  RECORD(DataWorld, BaseMetaStruct);
  DataPlayer player;
  std::vector<DataStock> stocks;
  std::vector<DataStuff> stuffs;
  std::vector<DataMatchThreeResult> match_three_results;
  std::vector<DataPet> pets;
  std::vector<DataLocation> locations;
  std::vector<DataLimit> limits;
  std::vector<DataVar> pmemory;
  std::vector<DataCoveredDecor> covered_decor;
  std::vector<DataNewItem> new_items;
  std::vector<DataPetDress> pets_dress;
  std::vector<DataSpecialOffer> special_offer;
  std::vector<DataContest> contests;
  std::string session_ticket;
  DataQuest quest;
  std::vector<DataDailyQuest> daily_quests;
  std::vector<DataDailyQuestStage> daily_quest_stages;
  std::vector<DataDailyQuestTask> daily_quest_tasks;
  std::vector<DataDailyQuestReward> daily_quest_rewards;
  DataTutorial tutorial;
  // The ids of the grants that the server confirmed and the world was paid, the latest last.
  std::vector<uint32_t> paid_grants;
};

struct DataLogin {
  VALUE_RECORD(DataLogin);
  std::string ext_id;
};

struct DataGame : BaseMetaStruct {
  RECORD(DataGame, BaseMetaStruct);
  std::string client_version;
  uint32_t version = 0;  // The server's number for this state.
  DataLogin login;
  DataWorld world;
};

}  // namespace mochi
