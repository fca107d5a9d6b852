// One goal of the running level, as a live count of what is still to do.
#pragma once

#include "config/conf_ref.h"
#include "config/m3_settings.h"
#include "core/containers/hlist.h"
#include "core/prelude.h"

namespace engine {
class Sprite;
}

namespace mochi {

class LevelTarget;

class MatchThreeGoal : public Object {
 public:
  // One for each of the level's targets, up to date. The level target must have been made by New, and be whole.
  static HList<Ref<MatchThreeGoal>> GetLevelGoals(const Ref<LevelTarget>& level_target);

  // Throws when the settings have no such goal.
  MatchThreeGoal(const Ref<LevelTarget>& level_target, EnumMatchThreeGoal type, int sub_type);

  void UpdateState();
  EnumMatchThreeGoal GetType() const { return conf.id; }

  ConfGoal conf;
  int subtype;
  bool reached = false;
  int value = 0;           // Still to do.
  int max_value = 0;       // Only jam has one.
  int required_value = 0;  // Jelly has none.

 private:
  Link<LevelTarget> level_target_;
};

namespace MatchThreeGoalExtensions {

Ref<Sprite> GetIconSprite(const MatchThreeGoal& goal);

}  // namespace MatchThreeGoalExtensions
}  // namespace mochi
