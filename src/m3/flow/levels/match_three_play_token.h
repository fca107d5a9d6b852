// One run of a level, carried from the start window through the board to the reward.
#pragma once

#include "config/m3_tables.h"
#include "core/containers/ordered_map.h"
#include "core/event_manager.h"
#include "m3/flow/levels/match_three_reward.h"

namespace mochi {

class IM3RewardCalculator;
class LevelProfile;

// What was left at a win, before the victory bonus used it up.
struct LevelResult {
  int left_moves = 0;
  float left_time = 0;
  OrderedMap<std::string, int> left_chips;
};

class MatchThreePlayToken : public Object {
 public:
  MatchThreePlayToken(Ref<IM3RewardCalculator> calculator, Ref<LevelProfile> profile,
                      ConfRef<ConfMatchThreeLevel> config, uint32_t table_id, uint32_t level_id,
                      std::string table_strid, EnumMarketingGroup marketing_group);

  // With no result, and not marked for debugging.
  Ref<MatchThreePlayToken> Clone() const;

  // "_group_b", or empty.
  std::string GetABGroupName() const;
  EnumMarketingGroup GetTestGroup() const { return marketing_group; }
  bool IsLevelHard() const { return config && config->complexity == EnumLevelComplexity::HARD; }
  std::string ToString() const;
  // Worked out anew from the result. Nothing, when it has no config.
  MatchThreeReward GetReward() const;

  uint32_t table_id;
  uint32_t level_id;  // From 0; the player sees one more.
  // Both are unset when the table has no such level.
  Ref<LevelProfile> profile;
  ConfRef<ConfMatchThreeLevel> config;
  EnumMarketingGroup marketing_group;
  bool by_debug_reason = false;
  LevelResult result;
  std::string table_strid;

 private:
  Ref<IM3RewardCalculator> calculator_;
};

namespace MatchThreePlayTokenExtensions {

// It comes from the default table or a variation of it, and is no special level.
bool IsMainLevel(const Ref<MatchThreePlayToken>& token);
std::string GetLocalizedName(const Ref<MatchThreePlayToken>& token);

}  // namespace MatchThreePlayTokenExtensions

struct MatchThreeEvent : event_queue::GameEvent {
  static constexpr std::string_view M3_LOSS = "on_m3_loss";
  static constexpr std::string_view M3_VICT = "on_m3_vict";

  MatchThreeEvent(Ref<MatchThreePlayToken> token, std::vector<std::string> tags)
      : GameEvent{std::move(tags)}, playToken(std::move(token)) {}

  Ref<MatchThreePlayToken> playToken;
  bool by_debug_reason = false;
};

}  // namespace mochi
