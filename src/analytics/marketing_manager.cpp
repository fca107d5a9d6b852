/*
 * Works out the groups once, from the player id alone, so the same id and group count give the
 * same group with nothing saved.
 */
#include "analytics/marketing_manager.h"

#include "analytics/analytics.h"

namespace mochi {

MarketingManager::MarketingManager(uint32_t player_id, const ConfFeaturesForTestTable& features_table) {
  // Id 4294967295 becomes -1 here. Sixty-four signed bits keep the remainder below signed too.
  const int64_t signed_id = static_cast<int32_t>(player_id);
  for (const ConfFeatureForTest& feature : features_table.features) {
    if (feature.number_of_groups == 0) {
      // Skipped to avoid dividing by zero; GetGroup then answers GROUP_A.
      Log::Errorf("The tested feature {0} has no groups", EnumName(feature.type));
    } else {
      // Id 7 with 3 groups gives group 1.
      groups_[feature.type] = static_cast<EnumMarketingGroup>(signed_id % feature.number_of_groups);
    }
  }
}

EnumMarketingGroup MarketingManager::GetGroup(EnumFeaturesForTest feature_group_type) const {
  const auto found = groups_.find(feature_group_type);
  return found == groups_.end() ? EnumMarketingGroup::GROUP_A : found->second;
}

std::string MarketingManager::GetGroupName(EnumFeaturesForTest feature_group_type) const {
  return Analytics::FormatEventString(EnumName(GetGroup(feature_group_type)));
}

}  // namespace mochi
