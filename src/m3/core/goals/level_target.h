// The goals of the running level, and how much is left of each.
#pragma once

#include "core/containers/hlist.h"
#include "m3/core/goals/initial_state.h"
#include "m3/core/goals/target_hits.h"

namespace mochi {

class Field;
class LevelProfile;
class MatchThreeGoal;
class SessionAssistant;

class LevelTarget : public Object {
 public:
  // With its goals made and evaluated.
  static Ref<LevelTarget> Create(Ref<LevelProfile> level, Ref<TargetHits> target_hits, InitialState initial_state,
                                 Ref<Field> field);
  LevelTarget(Ref<LevelProfile> level, Ref<TargetHits> target_hits, InitialState initial_state, Ref<Field> field);

  bool Is(EnumMatchThreeGoal target) const;
  bool HasSubTarget(EnumMatchThreeGoal target, int32_t sub_target) const;

  // Once true it stays so, until ForceFail.
  bool IsReached() const { return is_reached_; }
  // Evaluates the goals that are still open, and reports those that changed.
  bool CheckIfReached();
  void ForceReach();
  void ForceFail() { is_reached_ = false; }

  // Each is 0 when the level has no goal of that kind.
  int32_t GetColorRequiredTargetValue(int32_t color) const;
  int32_t GetColorTargetLeftCount(int32_t color) const;
  int32_t GetColorBlockRequiredTargetValue(int32_t color) const;
  int32_t GetColorBlockTargetLeftCount(int32_t color) const;
  int32_t GetLiveBlockRequiredTargetValue(EnumButterflyBlockType subtype) const;
  int32_t GetLiveBlockTargetLeftCount(EnumButterflyBlockType type) const;
  bool IsActualStoneTarget(EnumStone stone_type) const;

  const Ref<LevelProfile> level;
  const Ref<TargetHits> target_hits;
  const InitialState initial_state;
  const Ref<Field> field;
  HList<Ref<MatchThreeGoal>> goals;  // In the level's order.
  Event<Ref<MatchThreeGoal>> OnGoalStateChanged;

 private:
  int32_t Left(int32_t required, EnumMatchThreeGoal type, int32_t param) const;

  bool is_reached_ = false;
};

namespace SessionAssistantExtensions {

// Whether moves are still accepted: false from the moment the goals are reached, and for a missing session.
bool IsSessionPlaying(const Ref<SessionAssistant>& session);

}  // namespace SessionAssistantExtensions
}  // namespace mochi
