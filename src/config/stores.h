// What is sold for the game's own currencies.
#pragma once

#include "config/conf_base.h"

namespace mochi {

// `amount` of the stock `proto_id`, for `price` of the stock `money`.
struct ConfPurchase : BaseMetaStruct {
  RECORD(ConfPurchase, BaseMetaStruct);
  uint32_t money = 0;
  uint32_t price = 0;
  uint32_t amount = 1;
  uint32_t proto_id = 0;
};

// The same, with a price for each time that the level has been extended already. The last one repeats.
struct ConfStagePurchase : BaseMetaStruct {
  RECORD(ConfStagePurchase, BaseMetaStruct);
  uint32_t money = 0;
  std::vector<uint32_t> price;
  uint32_t amount = 1;
  uint32_t proto_id = 0;
};

// "@game/food"
struct ProtoFoodStore : ProtoBase {
  RECORD(ProtoFoodStore, ProtoBase);
  std::vector<ConfPurchase> food;
  std::string _max_satiety_help_note;
  std::vector<std::string> _max_satiety_help_note_list;

  LOCALISED_GETTER(max_satiety_help_note);
};

// "@match_three/store"
struct ProtoMatchThreeStore : ProtoBase {
  RECORD(ProtoMatchThreeStore, ProtoBase);
  std::vector<ConfPurchase> field;
  std::vector<ConfPurchase> start_window;
  ConfStagePurchase out_of_moves;
  ConfStagePurchase out_of_time;
  uint32_t charged_booster = 0;
};

}  // namespace mochi
