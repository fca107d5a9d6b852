/*
 * Works out what a won level is worth and pays it. The calculator adds the level's own gold, the
 * leftover moves and time, and the leftover chips, and takes the dresses from the unlocker; the
 * applicator then grants the coins as one sum and unlocks the dresses.
 */
#include "m3/flow/levels/m3_rewards.h"

#include "config/m3_settings.h"
#include "config/store/config_reader.h"
#include "config/wardrobe.h"
#include "economy/rewards/rewards.h"
#include "economy/shop/shop.h"
#include "m3/flow/levels/match_three_play_token.h"

namespace mochi {
namespace {

constexpr uint32_t kSecondsPerMove = 3;

}  // namespace

M3StuffUnlocker::M3StuffUnlocker(Ref<IConfigReader> config_reader)
    : config_reader_(std::move(config_reader)), dress_table_(config_reader_->Get<ProtoClothesStore>("@game/clothes")) {}

std::vector<uint32_t> M3StuffUnlocker::GetUnlockedStuff(const MatchThreePlayToken& token) const {
  std::vector<uint32_t> unlocked;
  for (const ConfClothesStoreSection& section : dress_table_->sections) {
    for (const uint32_t id : section.list) {
      // Compared for equality, so a dress is reported for its own level and not again for later
      // ones.
      if (config_reader_->Get<ProtoDressable>(id)->block.level == token.level_id) unlocked.push_back(id);
    }
  }
  return unlocked;
}

M3RewardCalculator::M3RewardCalculator(const std::vector<ConfChipVictoryReward>& chip_victory_rewards,
                                       Ref<IM3StuffUnlocker> unlocker)
    : unlocker_(std::move(unlocker)) {
  for (const ConfChipVictoryReward& reward : chip_victory_rewards) {
    Error::Verify(chip_rewards_.emplace(reward.chip, reward.money).second, "The chip {0} has two rewards", reward.chip);
  }
}

MatchThreeReward M3RewardCalculator::GetReward(const MatchThreePlayToken& token) const {
  const LevelResult& left = token.result;
  // Leftover time is paid as moves: 5 moves and 10 seconds make 5 + 10 / 3 = 8, the odd second
  // being dropped.
  const uint32_t moves = left.left_moves + ToInt<uint32_t>(left.left_time) / kSecondsPerMove;
  // Widened to 64 bits before the product, which could wrap in 32.
  MatchThreeReward reward{.unlocks = unlocker_->GetUnlockedStuff(token),
                          .reward_level = token.config->reward_gold,
                          .reward_moves = MatchThreeReward::Saturated(uint64_t{token.config->reward_per_move} * moves)};
  for (const auto& [chip, count] : left.left_chips) {
    if (const auto found = chip_rewards_.find(chip); found != chip_rewards_.end()) {
      // Negative prices and counts become 0 first, since as unsigned numbers they would turn into
      // huge rewards. Chips without a price add nothing.
      const uint64_t coins = static_cast<uint64_t>(std::max(found->second, 0)) * std::max(count, 0);
      reward.reward_chips = MatchThreeReward::Saturated(reward.reward_chips + coins);
    }
  }
  return reward;
}

void M3RewardApplicator::Grant(const MatchThreeReward& reward) {
  applicator_->Grant({.proto_id = coins_proto_id_, .amount = reward.total()});
  novelties_->Unlock(reward.unlocks);
}

}  // namespace mochi
