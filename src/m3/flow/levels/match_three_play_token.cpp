/*
 * Makes, copies and names the tokens that stand for one run of a level. The reward is left to the
 * calculator, which is handed the token itself and so sees its fields as they are at the time of
 * the call.
 */
#include "m3/flow/levels/match_three_play_token.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "config/store/extensible_configs.h"
#include "m3/flow/levels/m3_rewards.h"
#include "m3/flow/levels/match_three.h"
#include "ui/text/l.h"

namespace mochi {

MatchThreePlayToken::MatchThreePlayToken(Ref<IM3RewardCalculator> calculator, Ref<LevelProfile> profile,
                                         ConfRef<ConfMatchThreeLevel> config, uint32_t table_id, uint32_t level_id,
                                         std::string table_strid, EnumMarketingGroup marketing_group)
    : table_id(table_id),
      level_id(level_id),
      profile(std::move(profile)),
      config(std::move(config)),
      marketing_group(marketing_group),
      table_strid(std::move(table_strid)),
      calculator_(std::move(calculator)) {}

Ref<MatchThreePlayToken> MatchThreePlayToken::Clone() const {
  // The copy shares the profile, config and calculator with this token. Only the constructor's
  // arguments carry over, so a new field that a clone should keep must be passed here too.
  return New<MatchThreePlayToken>(calculator_, profile, config, table_id, level_id, table_strid, marketing_group);
}

std::string MatchThreePlayToken::GetABGroupName() const {
  return marketing_group == EnumMarketingGroup::NO_GROUP
             ? ""
             : Analytics::FormatEventString(Format("_{0}", marketing_group));
}

std::string MatchThreePlayToken::ToString() const { return Format("{0}::{1}", table_strid, level_id); }

MatchThreeReward MatchThreePlayToken::GetReward() const {
  // The calculator is never asked about a token without a config.
  return config ? calculator_->GetReward(*this) : MatchThreeReward();
}

bool MatchThreePlayTokenExtensions::IsMainLevel(const Ref<MatchThreePlayToken>& token) {
  return token && G::engine->m3->DoesExistTableWithId(token->table_id);
}

std::string MatchThreePlayTokenExtensions::GetLocalizedName(const Ref<MatchThreePlayToken>& token) {
  if (!token) return "";
  // Hardness is tested first, so a hard level outside the main tables is also named by its number:
  // level_id 4 gives "Hard Level 5".
  if (token->IsLevelHard()) return L::T("Hard Level {0}", token->level_id + 1);
  if (IsMainLevel(token)) return L::T("Level {0}", token->level_id + 1);
  // What is left is named after its table, with no number, so table_id must be the id of a
  // ProtoSpecial.
  return L::T(Engine::conf().Get<ProtoSpecial>(token->table_id)->name);
}

}  // namespace mochi
