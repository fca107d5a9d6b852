// What a win is worth.
#pragma once

#include <cstdint>
#include <vector>

namespace mochi {

struct MatchThreeReward {
  uint32_t total() const { return reward_level + reward_moves + reward_chips; }

  std::vector<uint32_t> unlocks;  // Dresses.
  // Coins: for the level itself, for what was left of its limit, and for the chips left on the board.
  uint32_t reward_level = 0;
  uint32_t reward_moves = 0;
  uint32_t reward_chips = 0;
};

}  // namespace mochi
