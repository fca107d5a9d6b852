// The roots of all config entries, and the small records that most of them embed.
#pragma once

#include "config/conf_ref.h"
#include "data/runtime/record.h"

namespace mochi {

NAMED_ENUM(EnumTag, NONE, NOT_FOR_SALE);

struct ConfBase : BaseMetaStruct {
  RECORD(ConfBase, BaseMetaStruct);
  uint32_t id = 0;
  std::string strid;  // Such as "@game/settings".
};

struct ProtoBase : ConfBase {
  RECORD(ProtoBase, ConfBase);
  std::vector<EnumTag> tags;
  std::string name;  // For the statistics, not for the player.
};

// A sprite: `atlas` is its path, or with an `item` the path of the atlas that holds it.
struct ConfAtlasItem : BaseMetaStruct {
  RECORD(ConfAtlasItem, BaseMetaStruct);
  ConfAtlasItem() = default;
  explicit ConfAtlasItem(std::string atlas, std::string item = "") : atlas(std::move(atlas)), item(std::move(item)) {}

  std::string atlas;
  std::string item;
};

// An amount of a stock that is paid.
struct ConfPrice : BaseMetaStruct {
  RECORD(ConfPrice, BaseMetaStruct);
  ConfPrice() = default;
  ConfPrice(uint32_t proto_id, uint32_t amount) : proto_id(proto_id), amount(amount) {}

  uint32_t proto_id = 0;
  uint32_t amount = 0;
};

// An amount of a stock that is granted.
struct ConfCountable : BaseMetaStruct {
  RECORD(ConfCountable, BaseMetaStruct);
  ConfCountable() = default;
  ConfCountable(uint32_t proto_id, uint32_t amount) : proto_id(proto_id), amount(amount) {}

  uint32_t proto_id = 0;
  uint32_t amount = 0;
};

struct ConfLocalizedString : BaseMetaStruct {
  RECORD(ConfLocalizedString, BaseMetaStruct);
  std::string _str;
  std::vector<std::string> _str_list;

  LOCALISED_GETTER(str);
};

}  // namespace mochi
