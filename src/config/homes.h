// Homes and their rooms.
#pragma once

#include "config/decor.h"
#include "data/saved/home_rows.h"

namespace mochi {

struct ProtoHome : ProtoBase {
  RECORD(ProtoHome, ProtoBase);
  std::string _caption;
  std::vector<uint32_t> rooms;
  std::vector<std::string> _caption_list;

  LOCALISED_GETTER(caption);
};

struct ConfLevel : BaseMetaStruct {
  RECORD(ConfLevel, BaseMetaStruct);
  int32_t xp = 0;  // What completes this level of a room.
};

// A named place for a piece of decor, which a quest fills or clears.
struct ConfQuestDecor : BaseMetaStruct {
  RECORD(ConfQuestDecor, BaseMetaStruct);
  std::string name;
  uint32_t decor_id = 0;
  float x = 0;
  float y = 0;
  float z = 0;
  float rot = 0;
  bool initial = false;  // It is there when a new game starts.
};

struct ProtoRoom : ProtoBase {
  RECORD(ProtoRoom, ProtoBase);
  std::string _caption;
  std::string map;
  std::string template_;
  std::string image;
  std::vector<DataStuff> initial;
  uint32_t unlock_time = 0;
  ConfPrice unlock_price;
  std::string home;  // A string id.
  std::vector<ConfLevel> levels;
  ConfLock block;
  std::vector<ConfQuestDecor> decor;
  std::vector<ConfDecorLook> wall_looks;
  std::vector<ConfDecorLook> floor_looks;
  std::vector<std::string> _caption_list;

  LOCALISED_GETTER(caption);
};

struct ConfLevelReward : BaseMetaStruct {
  RECORD(ConfLevelReward, BaseMetaStruct);
  uint32_t star = 0;
  uint32_t reward_coin = 25;
  std::vector<ConfCountable> reward_stock;
};

struct ProtoLevelingTable : ProtoBase {
  RECORD(ProtoLevelingTable, ProtoBase);
  std::vector<ConfLevelReward> rewards;
};

}  // namespace mochi
