// The game's global settings, and what a new player starts with.
#pragma once

#include "config/conditions.h"
#include "config/conf_base.h"
#include "data/saved/home_rows.h"
#include "data/saved/player_rows.h"

namespace mochi {

// "@game/settings"
struct ConfGameSettings : ProtoBase {
  RECORD(ConfGameSettings, ProtoBase);
  // The id of a ProtoStock, not an amount; the same goes for the next four fields and each element
  // of `boosters`. Starting amounts belong in ConfInitState.
  uint32_t diamonds = 0;
  uint32_t money = 0;
  uint32_t stars = 0;
  uint32_t lives = 0;
  uint32_t paws = 0;
  std::vector<uint32_t> boosters;
  // The id of a ProtoRoom.
  uint32_t first_location = 0;
  std::vector<ConfLocalizedString> default_player_names;
  std::vector<ConfLocalizedString> default_cat_names_m;
  std::vector<ConfLocalizedString> default_cat_names_f;
};

// "@game/init_state"
struct ConfInitState : ProtoBase {
  RECORD(ConfInitState, ProtoBase);
  // These two lists reuse the row types of the saved data, so a change to DataStock or
  // DataLocation also changes what this config holds.
  std::vector<DataStock> stocks;
  std::vector<DataLocation> locations;
  uint32_t level_index = 0;
  // Ids of ProtoHome records.
  std::vector<uint32_t> homes;
};

// Ties a named interface element to the lock that governs it.
struct ConfUILockItem : BaseMetaStruct {
  RECORD(ConfUILockItem, BaseMetaStruct);
  std::string name;
  ConfLock block;
};

// "@game/ui_lock"
struct ConfUILockTable : ConfBase {
  RECORD(ConfUILockTable, ConfBase);
  std::vector<ConfUILockItem> ui_elements;
};

struct ConfUI : ConfBase {
  RECORD(ConfUI, ConfBase);
  std::string floating_text;
  std::string level_up;
};

}  // namespace mochi
