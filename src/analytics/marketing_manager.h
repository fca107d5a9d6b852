// Puts the player in a test group for each feature under test. Reached as `G::engine->marketing_manager`.
#pragma once

#include <map>

#include "config/m3_tables.h"
#include "config/outreach.h"
#include "core/prelude.h"

namespace mochi {

class MarketingManager : public Object {
 public:
  MarketingManager(uint32_t player_id, const ConfFeaturesForTestTable& features_table);

  // GROUP_A for a feature that is not under test. Player ids from 2^31 on give negative groups.
  EnumMarketingGroup GetGroup(EnumFeaturesForTest feature_group_type) const;
  // "group_a", or the number of a group that has no name.
  std::string GetGroupName(EnumFeaturesForTest feature_group_type) const;

 private:
  std::map<EnumFeaturesForTest, EnumMarketingGroup> groups_;
};

}  // namespace mochi
