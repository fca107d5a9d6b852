// What a win is worth.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mochi {

struct MatchThreeReward {
  // Stops at the most that a stock holds, as the parts come of a config's numbers.
  uint32_t total() const { return Saturated(uint64_t{reward_level} + reward_moves + reward_chips); }
  static uint32_t Saturated(uint64_t coins) { return static_cast<uint32_t>(std::min<uint64_t>(coins, UINT32_MAX)); }

  std::vector<uint32_t> unlocks;  // Dresses.
  // Coins: for the level itself, for what was left of its limit, and for the chips left on the board.
  uint32_t reward_level = 0;
  uint32_t reward_moves = 0;
  uint32_t reward_chips = 0;
};

}  // namespace mochi
