/*
 * Holds a level's goals and decides when all of them are met. What is required comes from the
 * level profile or from the block totals taken at the start, what is done comes from TargetHits,
 * and Left joins the two. CheckIfReached lets the open goals update themselves and keeps the
 * result in is_reached_, which IsSessionPlaying reads through IsReached.
 */
#include "m3/core/goals/level_target.h"

#include "core/containers/collections.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/levels/match_three_goal.h"

namespace mochi {

using DictionaryExtensions::GetOr;

Ref<LevelTarget> LevelTarget::Create(Ref<LevelProfile> level, Ref<TargetHits> target_hits, InitialState initial_state,
                                     Ref<Field> field) {
  const auto target =
      New<LevelTarget>(std::move(level), std::move(target_hits), std::move(initial_state), std::move(field));
  // The goals are made from the finished target, so this can't happen in the constructor. A
  // LevelTarget made without Create starts with an empty list.
  target->goals = MatchThreeGoal::GetLevelGoals(target);
  return target;
}

LevelTarget::LevelTarget(Ref<LevelProfile> level, Ref<TargetHits> target_hits, InitialState initial_state,
                         Ref<Field> field)
    : level(std::move(level)),
      target_hits(std::move(target_hits)),
      initial_state(std::move(initial_state)),
      field(std::move(field)) {}

bool LevelTarget::Is(EnumMatchThreeGoal target) const { return level->HasTarget(target); }

bool LevelTarget::HasSubTarget(EnumMatchThreeGoal target, int32_t sub_target) const {
  return level->HasTargetSubType(target, sub_target);
}

bool LevelTarget::CheckIfReached() {
  if (is_reached_) return true;
  bool all = true;
  for (const Ref<MatchThreeGoal>& goal : goals) {
    if (goal->reached) continue;
    const int before = goal->value;
    goal->UpdateState();
    if (goal->value != before) OnGoalStateChanged.Fire(goal);
    all = all && goal->reached;
  }
  // With no goals this is true at the first call. The flag is set after the events above, so their
  // listeners still see IsReached as false.
  return is_reached_ = all;
}

void LevelTarget::ForceReach() {
  is_reached_ = true;
  // Each goal is reported, changed or not; this method leaves its value and its reached flag as
  // they were.
  for (const Ref<MatchThreeGoal>& goal : goals) OnGoalStateChanged.Fire(goal);
}

int32_t LevelTarget::Left(int32_t required, EnumMatchThreeGoal type, int32_t param) const {
  // With 10 required and 4 hits, 6 are left; 12 hits give 0 rather than -2. A requirement of 0
  // returns before the hits are read.
  return required > 0 ? std::max(required - target_hits->GetHitsCount(type, param), 0) : 0;
}

int32_t LevelTarget::GetColorRequiredTargetValue(int32_t color) const { return level->GetNthColorTarget(color); }

int32_t LevelTarget::GetColorTargetLeftCount(int32_t color) const {
  return Left(GetColorRequiredTargetValue(color), EnumMatchThreeGoal::Color, color);
}

int32_t LevelTarget::GetColorBlockRequiredTargetValue(int32_t color) const {
  return Is(EnumMatchThreeGoal::ColorBlock) ? GetOr(initial_state.color_block_counts, color) : 0;
}

int32_t LevelTarget::GetColorBlockTargetLeftCount(int32_t color) const {
  return Left(GetColorBlockRequiredTargetValue(color), EnumMatchThreeGoal::ColorBlock, color);
}

int32_t LevelTarget::GetLiveBlockRequiredTargetValue(EnumButterflyBlockType subtype) const {
  return Is(EnumMatchThreeGoal::ButterflyBlock) ? GetOr(initial_state.butterfly_blocks_counts, subtype) : 0;
}

int32_t LevelTarget::GetLiveBlockTargetLeftCount(EnumButterflyBlockType type) const {
  return Left(GetLiveBlockRequiredTargetValue(type), EnumMatchThreeGoal::ButterflyBlock, static_cast<int32_t>(type));
}

bool LevelTarget::IsActualStoneTarget(EnumStone stone_type) const {
  return Left(level->GetNthStoneTarget(stone_type), EnumMatchThreeGoal::Stone, static_cast<int32_t>(stone_type)) > 0;
}

bool SessionAssistantExtensions::IsSessionPlaying(const Ref<SessionAssistant>& session) {
  return session && session->goals && !session->goals->IsReached() && session->isPlaying;
}

}  // namespace mochi
