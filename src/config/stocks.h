// The prototypes of what the player can hold a number of.
#pragma once

#include "config/conditions.h"
#include "config/conf_base.h"

namespace mochi {

struct ConfRewardIcons : BaseMetaStruct {
  RECORD(ConfRewardIcons, BaseMetaStruct);
  ConfAtlasItem icon{"error"};
  ConfAtlasItem locked_icon{"error"};
};

struct ProtoStock : ProtoBase {
  RECORD(ProtoStock, ProtoBase);
  std::string _description;
  ConfPrice price{0, 101};
  ConfAtlasItem icon;
  ConfRewardIcons reward_icons;
  std::vector<std::string> _description_list;

  LOCALISED_GETTER(description);
};

// A stock that is owned as a thing: decor, a dress, a sticker.
struct ProtoUpgrade : ProtoStock {
  RECORD(ProtoUpgrade, ProtoStock);
  uint32_t xp = 101;
  ConfLock block;
  ConfPrice sell_price;
};

struct ProtoBooster : ProtoStock {
  RECORD(ProtoBooster, ProtoStock);
  std::string _localized_name;
  std::string template_;
  ConfAtlasItem locked_icon{"error"};
  ConfCondition condition;
  std::vector<std::string> _localized_name_list;

  LOCALISED_GETTER(localized_name);
};

struct ProtoValueBooster : ProtoBooster {
  RECORD(ProtoValueBooster, ProtoBooster);
  int32_t value = 0;
};

struct ProtoInfiniteLife : ProtoStock {
  RECORD(ProtoInfiniteLife, ProtoStock);
  uint32_t duration = 0;  // Seconds for each unit.
};

struct ProtoFood : ProtoStock {
  RECORD(ProtoFood, ProtoStock);
  uint32_t satiety = 0;  // Of one portion.
  ConfLock block;
  uint32_t reward = 1;
  bool is_max_satiety = false;  // A portion fills the pet up, whatever `satiety` says.
  uint32_t feed_count = 4;      // Portions in one feeding game.
  ConfAtlasItem store_icon;
};

}  // namespace mochi
