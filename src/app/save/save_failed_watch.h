// Tells the player when the disk will not take the saved game, once for each run of failed writes. The game's engine
// holds one, so that each game tells of its own failures.
#pragma once

namespace mochi {

class SaveFailedWatch {
 public:
  // Once a frame: shows SaveFailedWindow when a new run of failures has begun and the game is between windows and
  // steps, and closes it once the game is saved again.
  void Update();

 private:
  int runs_told_ = 0;  // The store's count of runs of failures when the player was last told.
};

}  // namespace mochi
