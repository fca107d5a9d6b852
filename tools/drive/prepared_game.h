// The prepared game: a new one that is fast-forwarded, before its first screen, to where the tutorial would leave it.
// Each part of the game that has something to skip registers a step beside it:
//
//   const PreparationStep kCoins([] { StockUtil::SetStock("@stock/money", 5000); });
#pragma once

#include <cstdint>

namespace drive {

class Driver;

// The steps run in no set order, once the player has a furnished first room, a cat and the level.
struct PreparationStep {
  explicit PreparationStep(void (*run)());
};

// Prepares the game that is about to start, unless it has a saved game already.
void PrepareNewGame(uint32_t levels_won);

// Until the room is on the screen, with no curtain over it.
void WaitForHome(Driver& driver);

}  // namespace drive
