/*
 * Plays the coins of a won level and passes the amounts that land to the goals view through
 * AddCoins. ShowVictoryBonus plays one burst for the level's reward, while CollapseAllPowerups
 * hits the power-ups on the board one at a time and starts a coin for each hit. Both use
 * goals_view_, which Setup provides.
 */
#include "m3/core/goals/victory_bonus.h"

#include "core/scene/components.h"
#include "core/waits.h"
#include "m3/core/field/field.h"
#include "m3/flow/effects/coin_bonus_animations.h"
#include "m3/flow/goals/goal_flight_animator.h"
#include "m3/flow/levels/match_three_play_token.h"
#include "m3/flow/levels/match_three_reward.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/cells/slot_extensions.h"
#include "m3/pieces/chips/chip_extensions.h"

namespace mochi {

REGISTER_COMPONENT(VictoryBonus);

void VictoryBonus::Describe(Description<VictoryBonus>& d) {
  d.Field("powerup_bonus_template", &VictoryBonus::powerup_bonus_template_).Required();
}

SlotList VictoryBonus::FindAlivePowerUps(const Field& field) {
  SlotList power_ups;
  std::ranges::copy_if(field.GetAliveSlots(), std::back_inserter(power_ups), [](const Ref<Slot>& slot) {
    const Ref<Chip> chip = slot->chip();
    // A chip that is already being destroyed isn't picked a second time, and one with a block on
    // its slot is left out.
    return (ChipExtensions::IsBomb(chip) || ChipExtensions::IsUltraColorBomb(chip)) && !chip->destroying &&
           !slot->block();
  });
  return power_ups;
}

void VictoryBonus::Setup(Ref<MatchThreePlayToken> m3_token, Ref<IGoalFlightAnimator> goals_view) {
  m3_token_ = std::move(m3_token);
  goals_view_ = std::move(goals_view);
}

void VictoryBonus::AddCoins(uint32_t coins) { goals_view_->AddCoinTargetReward(coins); }

Routine VictoryBonus::ShowVictoryBonus() {
  goals_view_->ShowCoinTarget();
  const auto burst = EnsureComponent<ILevelCoinsBonusAnimation>(object());
  burst->on_fly_end.Subscribe(this, &VictoryBonus::AddCoins);
  // Unsubscribes however the routine ends, so that a later burst on the same component doesn't add
  // its coins twice.
  const ScopeExit leave([&] { burst->on_fly_end.Unsubscribe(this, &VictoryBonus::AddCoins); });
  co_await burst->Play(m3_token_->GetReward().reward_level, LEVEL_BONUS_COINS_AMOUNT);
}

Routine VictoryBonus::CollapseAllPowerups(Ref<Field> field, uint32_t reward) {
  const auto runner = RoutineMultiRunner::Instantiate(this);
  uint32_t left = reward;
  // The board is searched again each round, because a blast may have set off other power-ups
  // meanwhile.
  for (SlotList power_ups; !(power_ups = FindAlivePowerUps(*field)).empty();) {
    on_powerup_collapse.Fire();
    // Dividing what is left by those still alive loses nothing to rounding: 10 for three gives 3,
    // then 3, then 4. If the first blast takes one of the others, the last gets 7.
    const uint32_t share = left / power_ups.size();
    left -= share;
    const Ref<Slot> slot = Utils::GetRandom(power_ups);
    SlotExtensions::Hit(slot, "");
    runner->Run(SpawnPowerUpCoin(slot, share));
    co_await WaitSeconds(DELAY_BETWEEN_POWERUP_COLLAPSE);
  }
  // The shares of those that another's blast took.
  if (left > 0) AddCoins(left);
  // The coins fly while the loop goes on, so those still in the air are waited for here.
  co_await runner->WaitAndRelease();
}

Routine VictoryBonus::SpawnPowerUpCoin(Ref<Slot> pu_slot, uint32_t reward_for_bomb) {
  const auto coin = EnsureComponent<PowerupCoinBonusAnimation>(Instantiate(powerup_bonus_template_, pu_slot->object()));
  coin->on_fly_end.Subscribe(this, &VictoryBonus::AddCoins);
  co_await coin->Play(goals_view_->GetCoinTargetTransform(), reward_for_bomb);
  StartRoutine(coin->Hide());
}

}  // namespace mochi
