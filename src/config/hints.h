// The pictures shown while a screen loads, and the tips shown as a level starts.
#pragma once

#include "config/conf_base.h"
#include "config/geometry.h"

namespace mochi {

NAMED_ENUM(SwitchScreenType, DEFAULT, WIN, LOSS);
NAMED_ENUM(EnumTipM3Target, NONE, TARGET, LIMIT);

struct ConfHint : ConfBase {
  RECORD(ConfHint, ConfBase);
  std::string image;
  bool need_to_show_hint_bg = false;
  schema::Vec2 position;
  schema::Vec2 size;                       // Zero means the picture's own.
  std::vector<ConfLocalizedString> texts;  // One is drawn at random.
};

// "@game/hints_table"
struct ConfHintsTable : ConfBase {
  RECORD(ConfHintsTable, ConfBase);
  std::vector<uint32_t> hints;
  std::vector<uint32_t> win_hints;
  std::vector<uint32_t> loss_hints;
};

struct ConfLevelHint : BaseMetaStruct {
  RECORD(ConfLevelHint, BaseMetaStruct);
  int32_t level_id = 0;
  std::string sprite_asset_name;
};

struct ConfTipArrow : BaseMetaStruct {
  RECORD(ConfTipArrow, BaseMetaStruct);
  EnumTipM3Target target = EnumTipM3Target::NONE;
  schema::Vec2 pos;
  float angle = 0;
};

struct ConfTip : BaseMetaStruct {
  RECORD(ConfTip, BaseMetaStruct);
  int32_t level_id = 0;
  std::string _text;
  bool is_on_top = false;
  ConfTipArrow arrow;
  std::vector<std::string> _text_list;

  LOCALISED_GETTER(text);
};

struct ConfTipsTable : ConfBase {
  RECORD(ConfTipsTable, ConfBase);
  std::vector<ConfLevelHint> hints;
  std::vector<ConfTip> tips;
};

}  // namespace mochi
