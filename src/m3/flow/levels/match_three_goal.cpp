/*
 * Builds one goal for each target of a level and works out its numbers from the level target's
 * field, hit counts and starting state. GetLevelGoals makes the list and refreshes each goal as it
 * is added; later calls of UpdateState refresh one goal at a time. UpdateState recounts from
 * scratch and adds nothing up, so calling it twice in a row does no harm.
 */
#include "m3/flow/levels/match_three_goal.h"

#include "core/scene/components.h"
#include "engine/render/flat/sprite_renderer.h"
#include "m3/core/field/field.h"
#include "m3/core/goals/initial_state.h"
#include "m3/core/goals/level_target.h"
#include "m3/core/level/level_profile.h"
#include "m3/core/settings/config.h"
#include "m3/pieces/cells/slot_extensions.h"

namespace mochi {

HList<Ref<MatchThreeGoal>> MatchThreeGoal::GetLevelGoals(const Ref<LevelTarget>& level_target) {
  HList<Ref<MatchThreeGoal>> goals;
  for (const auto& target : level_target->level->targets) {
    goals.Add(New<MatchThreeGoal>(level_target, target.type, target.sub_type));
    // The constructor leaves the counts at 0 and `reached` false, so a goal means nothing until
    // this first update.
    goals.LastOrDefault()->UpdateState();
  }
  return goals;
}

MatchThreeGoal::MatchThreeGoal(const Ref<LevelTarget>& level_target, EnumMatchThreeGoal type, int sub_type)
    : conf(Config::instance().GetGoal(type, sub_type)), subtype(sub_type), level_target_(level_target) {}

void MatchThreeGoal::UpdateState() {
  const LevelTarget& target = *level_target_;
  const LevelProfile& level = *target.level;
  const auto count_cells = [&](const auto& passes) {
    return static_cast<int>(std::ranges::count_if(target.field->GetAliveSlots(), passes));
  };
  // The one place that writes value and reached, which keeps them in step. Overshooting is cut off
  // at 0: with 10 required and 12 hits, left is -2, value becomes 0 and the goal is reached.
  const auto set = [&](int required, int left) {
    required_value = required;
    value = std::max(left, 0);
    reached = value == 0;
  };
  const auto set_by_hits = [&](int required, int hit_subtype = 0) {
    set(required, required - target.target_hits->GetHitsCount(GetType(), hit_subtype));
  };

  switch (GetType()) {
    using enum EnumMatchThreeGoal;
    // Counts the slots that still have jelly, not the hits, so there is no required amount to
    // subtract from.
    case Jelly: return set(0, count_cells([](const Ref<Slot>& slot) { return !!slot->jelly; }));
    case Block: return set_by_hits(target.initial_state.general_blocks_count);
    case Color: return set(target.GetColorRequiredTargetValue(subtype), target.GetColorTargetLeftCount(subtype));
    case SugarDrop: return set_by_hits(level.target_sugar_drops_count);
    // Jam is done when every alive slot is of type "Jam A". With 60 alive slots of which 45 have
    // it, max_value and required_value are 60 and value is 15. Both counts are taken anew, so they
    // follow the field if its alive slots change.
    case Jam:
      max_value = std::ssize(target.field->GetAliveSlots());
      return set(max_value,
                 count_cells([](const Ref<Slot>& slot) { return SlotExtensions::GetJamType(slot) != "Jam A"; }));
    case Growing: return set_by_hits(level.growing_target);
    case ColorBlock:
      return set(target.GetColorBlockRequiredTargetValue(subtype), target.GetColorBlockTargetLeftCount(subtype));
    // The subtype is used twice, to pick the stone's own target and to count only the hits on that
    // stone.
    case Stone: return set_by_hits(level.GetNthStoneTarget(EnumStone{subtype}), subtype);
    case BlockCreature: return set_by_hits(level.GetTargetCount(BlockCreature, -1));
    case ButterflyBlock: {
      const EnumButterflyBlockType creature{subtype};
      return set(target.GetLiveBlockRequiredTargetValue(creature), target.GetLiveBlockTargetLeftCount(creature));
    }
    case Branch: return set_by_hits(target.initial_state.branch_count);
    // Only logs: the fields keep what they had, so a new goal of such a type stays at value 0 with
    // `reached` false.
    default: return Log::Errorf("Unsupported target {0}", GetType());
  }
}

// The goal's template is only a holder for its picture, so it is read and never copied.
Ref<Sprite> MatchThreeGoalExtensions::GetIconSprite(const MatchThreeGoal& goal) {
  const Ref<Template> holder = Assets::Require<Template>(goal.conf.template_);
  return EnsureComponent<SpriteRenderer>(holder->root())->sprite;
}

}  // namespace mochi
