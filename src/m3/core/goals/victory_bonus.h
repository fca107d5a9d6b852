// Shows a won level's coins flying to their counter. The reward itself is granted elsewhere.
#pragma once

#include "m3/core/field/field_slots.h"

namespace mochi {

class Field;
class IGoalFlightAnimator;
class MatchThreePlayToken;

class VictoryBonus : public Component {
 public:
  static constexpr uint32_t LEVEL_BONUS_COINS_AMOUNT = 6;
  static constexpr float DELAY_BETWEEN_POWERUP_COLLAPSE = 0.05f;

  static void Describe(Description<VictoryBonus>& d);
  static SlotList FindAlivePowerUps(const Field& field);

  // Before either routine.
  void Setup(Ref<MatchThreePlayToken> m3_token, Ref<IGoalFlightAnimator> goals_view);

  // The level's own reward, as a burst of coins.
  Routine ShowVictoryBonus();
  // Sets the board's bombs off one by one. Each releases a coin with its share of the reward.
  Routine CollapseAllPowerups(Ref<Field> field, uint32_t reward);

  Event<> on_powerup_collapse;  // Just before each of them.

 private:
  Routine SpawnPowerUpCoin(Ref<Slot> pu_slot, uint32_t reward_for_bomb);
  void AddCoins(uint32_t coins);

  Ref<Template> powerup_bonus_template_;
  Ref<IGoalFlightAnimator> goals_view_;
  Ref<MatchThreePlayToken> m3_token_;
};

}  // namespace mochi
