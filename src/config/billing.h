// What is sold for real money, or earned by watching a video.
#pragma once

#include "config/geometry.h"
#include "config/stores.h"
#include "data/saved/ledger_rows.h"

namespace mochi {

NAMED_ENUM(EnumSpecialOfferCondition, M3_LOSE);

// One product: what the store calls it, what it grants and how its entry looks.
struct ConfBillingItem : BaseMetaStruct {
  RECORD(ConfBillingItem, BaseMetaStruct);
  std::string id;  // The store's product id.
  std::string _title;
  uint32_t usd_price = 0;
  uint8_t best = 0;  // 1: "Best price"; 2: "Hit".
  std::vector<ItemAmount> reward;
  uint32_t profit_percent = 0;
  ConfAtlasItem icon;
  uint8_t custom_success_ui_bg = 0;
  schema::Vec2 icon_pos;
  ConfAtlasItem icon_big;
  float icon_delta_scale = 1;
  std::string _old_title;
  std::vector<std::string> _title_list;
  std::vector<std::string> _old_title_list;

  // Each getter serves a text and its list: `title` goes with _title and _title_list, `old_title`
  // with _old_title and _old_title_list.
  LOCALISED_GETTER(title);
  LOCALISED_GETTER(old_title);
};

struct ConfBillingGroup : BaseMetaStruct {
  RECORD(ConfBillingGroup, BaseMetaStruct);
  // Held by value, so an item lives only as long as its entry. To keep one, take it with
  // ConfRef::Part, which holds the whole entry.
  std::vector<ConfBillingItem> items;
  std::string _title;
  std::string _description;
  std::string id;
  ConfAtlasItem icon;
  std::vector<std::string> _title_list;
  std::vector<std::string> _description_list;
};

struct ConfSpecialOfferCondition : BaseMetaStruct {
  RECORD(ConfSpecialOfferCondition, BaseMetaStruct);
  EnumSpecialOfferCondition type = EnumSpecialOfferCondition::M3_LOSE;
  uint32_t value = 0;
};

// A group that also has conditions and a duration. Code that reads a ConfBillingGroup can be given
// an offer as well.
struct ConfSpecialOffer : ConfBillingGroup {
  RECORD(ConfSpecialOffer, ConfBillingGroup);
  std::vector<ConfSpecialOfferCondition> activate_condition;
  uint32_t duration = 0;
};

// "@config/billing"
struct ConfBilling : ConfBase {
  RECORD(ConfBilling, ConfBase);
  std::vector<ConfBillingGroup> groups;
  // Kept apart from `groups`: an offer copied into that vector would lose its conditions and its
  // duration.
  std::vector<ConfSpecialOffer> special_offers;
};

// Ties a currency to its price table and to the tables of an A/B test. The tables are separate
// ConfBilling entries, named here by id.
struct ConfBillingForCurrency : BaseMetaStruct {
  RECORD(ConfBillingForCurrency, BaseMetaStruct);
  std::string currency_code;
  uint32_t table = 0;
  std::vector<uint32_t> ab_test_tables;
  uint32_t ab_test_start_stamp = 0;
  uint32_t ab_test_end_stamp = 0;
  uint32_t ab_test_player_reg_stamp_min = 0;
};

struct ConfBillingMapping : ConfBase {
  RECORD(ConfBillingMapping, ConfBase);
  // A list, not a map, so the type itself does not keep a currency code from appearing twice.
  std::vector<ConfBillingForCurrency> mapping;
};

// "@match_three/lives"
struct ConfLives : ConfBase {
  RECORD(ConfLives, ConfBase);
  uint32_t regen_time = 0;  // Seconds for one life.
  uint32_t max = 0;
  ConfPurchase lives_max_purchase;
  ConfPurchase one_live;
  // This and the next are store products with a price and reward of their own, unlike the
  // ConfPurchase pair above.
  ConfBillingItem lives_max_billing;
  ConfBillingItem one_live_billing;
};

// "@config/ads"
struct ConfAds : ConfBase {
  RECORD(ConfAds, ConfBase);
  std::string placement_id;
  uint32_t timeout = 0;  // Seconds between rewarded videos.
  // A single stock and amount, where a ConfBillingItem grants a list.
  ConfCountable reward;
};

}  // namespace mochi
