// Plays the running match-three level with real pointer events, choosing the moves that serve its goals.
#pragma once

#include <functional>

#include "drive/driver.h"
#include "m3/core/grid/int2.h"

namespace mochi {
class LevelProfile;
class MatchThreePlayToken;
}  // namespace mochi

namespace drive {

class AutoPlayer {
 public:
  enum class Outcome { Won, Lost };

  explicit AutoPlayer(Driver& driver) : driver_(driver) {}

  // Until the game has started, and its queue of commands is empty. It closes the windows that hold the queue, and
  // gives the story's tasks what they ask of the player: it accepts the suggested name of the cat, adopts the first
  // free kitten for a room just opened, and goes to that room.
  void WaitForGame();
  // From wherever the game is, with lives to spare, up to the first move. Levels count from 1.
  void StartLevel(int number);
  // A board that is in no table, on the terms of the current level.
  void StartLevel(const engine::Ref<mochi::LevelProfile>& level);
  // Taps through the goals, the time warning and the tip of a level that is starting.
  void WaitForFirstMove();

  // Until the level is decided: its goals are reached, or its limit is used up and the board is still.
  // Throws when the board does not settle, or takes no move.
  Outcome Play();
  // Goes on through the victory, or gives up, to the victory or loss window, past the fleas that the level collected.
  Outcome PlayToEnd();

  // False once the level is decided.
  bool WaitForTurn();
  // Returns as soon as the move has been made, with the board still in motion. False when there is none to make.
  bool MakeBestMove();
  void Swap(mochi::int2 from, mochi::int2 to);
  void DoubleTap(mochi::int2 cell);
  engine::Vec2 PlaceOf(mochi::int2 cell) const;

  int moves_made() const { return moves_made_; }

 private:
  void Start(const engine::Ref<mochi::MatchThreePlayToken>& token);
  // False when nothing is asked of the player.
  bool Answer();
  // Where it closes the windows that close at a tap outside their panel.
  void TapBackground();

  Driver& driver_;
  int moves_made_ = 0;
};

}  // namespace drive
