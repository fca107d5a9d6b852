/*
 * Reports starts, wins and losses of levels as named events. `SendBoth` sends the main event under
 * two prefixes and returns the second name, which the callers lengthen for details such as
 * attempts, leftovers and goals. Tokens marked as debug report nothing. The counts come from the
 * caller, who must have added the finished game to them already.
 */
#include "m3/flow/levels/match_three_analytics.h"

#include "analytics/analytics.h"
#include "analytics/sdk_clients.h"
#include "app/engine.h"
#include "app/g.h"
#include "config/game_settings.h"
#include "config/store/extensible_configs.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/level/level_profile.h"
#include "m3/flow/levels/match_three.h"
#include "m3/flow/levels/match_three_goal.h"

namespace mochi::MatchThreeAnalytics {
namespace {

using MatchThreePlayTokenExtensions::IsMainLevel;
using Token = Ref<MatchThreePlayToken>;

// Their wins also go to the attribution and tracker services.
constexpr uint32_t key_levels[] = {1, 11, 30};

std::string GenerateEventName(const Token& token, std::string_view word, std::string_view prefix) {
  // Names use the level's number from 1: a win at id 11 under the prefix "m3" starts as
  // "game.m3.level_12.win", followed by the group's name.
  const std::string level = IsMainLevel(token) ? Format("level_{0}.", token->level_id + 1) : "special";
  return Format("game.{0}.{1}{2}{3}", prefix, level, word, token->GetABGroupName());
}

// Every event goes out under two prefixes. Returns the second name, which its details extend.
std::string SendBoth(const Token& token, std::string_view word, Analytics::Params params) {
  // For a level outside the main line, the token's table id is also the key of its special, whose
  // name goes along as a parameter.
  if (!IsMainLevel(token)) params.emplace_back("special_name", Engine::conf().Get<ProtoSpecial>(token->table_id)->name);
  Analytics::Send(GenerateEventName(token, word, "m3_main"), params);
  const std::string name = GenerateEventName(token, word, "m3");
  Analytics::Send(name, params);
  return name;
}

Analytics::Params::value_type Param(std::string name, const FormatArg& value) {
  return {std::move(name), Format("{0}", value)};
}

std::string GetLeftLimitationEventString(const Token& token) {
  // Padded to three digits, so 7 moves give ".LeftMoves_007". Any other limitation is reported as
  // time, rounded up: 4.2 seconds give ".LeftTimes_005".
  if (token->profile->limitation == EnumLevelLimitation::Moves) {
    return ::fmt::format(".LeftMoves_{:03}", token->result.left_moves);
  }
  return ::fmt::format(".LeftTimes_{:03}", CeilToInt(token->result.left_time));
}

void SendGoalLoseEvents(const std::string& name, const MatchThreeGoal& goal) {
  const bool has_color =
      goal.GetType() == EnumMatchThreeGoal::Color || goal.GetType() == EnumMatchThreeGoal::ColorBlock;
  // The colour is passed in both cases, but the shorter pattern leaves it out.
  const std::string goal_name = Format(has_color ? "{0}.{1}_{2}" : "{0}.{1}", name, goal.GetType(), goal.conf.color);
  Analytics::Send(::fmt::format("{}_Left_{:03}", goal_name, goal.value));
  // `value` is what is still to be collected: with 20 required and 5 left, the percentage is of 15
  // out of 20. A goal that required nothing has no such share.
  if (goal.required_value == 0) return;
  Analytics::Send(goal_name + "_CompletionPercentage_" +
                  Analytics::GetPercentageEventString(goal.required_value - goal.value, goal.required_value));
}

}  // namespace

void AddStartLevel(const Token& token) {
  if (!token->by_debug_reason) SendBoth(token, "start", {});
}

void AddWinLevel(const Token& token, const MatchThreeResult& result) {
  if (token->by_debug_reason) return;
  // The list holds numbers from 1 and the token an id from 0, so 11 matches id 10.
  if (std::ranges::count(key_levels, token->level_id + 1)) {
    const std::string event = Format("level_{0}_complete", token->level_id + 1);
    Analytics::SendAttributionEvent(event);
    TrackerClient::SendEvent(event);
  }
  const uint32_t amount = token->GetReward().total();
  const std::string name = SendBoth(token, "win",
                                    {Param("times_played", result.times_played), Param("times_won", result.times_won),
                                     Param("times_played_before_win", result.times_played_before_win),
                                     Param("turns_remain", token->result.left_moves),
                                     Param("time_remain", token->result.left_time), Param("total_reward", amount)});
  // The details below go out under the second prefix alone.
  Analytics::Send(Format("{0}.Attempts_{1}", name, result.times_played));
  Analytics::Send(name + GetLeftLimitationEventString(token));
  Analytics::Send(Format("{0}.Reward_{1}", name, amount));
  Analytics::AddLevelIncome(G::engine->settings->money, amount);
}

void AddLoseLevel(const Token& token, const LevelTarget& target, uint32_t times_played, bool has_exit_while_playing) {
  if (token->by_debug_reason) return;
  // Leaving the level and losing it differ in the event's word, which the goal events inherit
  // through the name.
  const std::string name =
      SendBoth(token, has_exit_while_playing ? "exit" : "lose", {Param("times_played", times_played)});
  int reached = 0;
  for (const Ref<MatchThreeGoal>& goal : target.goals) {
    SendGoalLoseEvents(name, *goal);
    reached += goal->reached;
  }
  // Sums up the goals as a whole, beside the event that each one sent for itself.
  Analytics::Send(name + ".GoalsCompletion_" + Analytics::GetPercentageEventString(reached, target.goals.Count()));
}

}  // namespace mochi::MatchThreeAnalytics
