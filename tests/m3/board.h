// The whole game, playing a level that is written in place, in the form of docs/content.md:
//
//   test::Board board(R"(
//     goals: {Red: 20}
//     board: |
//       g r b
//       r b r
//   )");
//   board.Swap({1, 1}, {1, 0});
//
// Cells count from the bottom left. A "!" in the top row keeps new chips from falling in.
#pragma once

#include "drive/auto_player.h"
#include "m3/core/session/session_assistant.h"
#include "m3/pieces/cells/slot.h"

namespace test {

class Board {
 public:
  // Returns when the level takes its first move. Matches that the board starts with have been played out by then.
  explicit Board(std::string_view level, uint64_t seed = 1);

  // Another level in the same game.
  void Start(std::string_view level);

  // By real pointer events. Each then waits for the board to settle, or the level to be decided.
  void Swap(mochi::int2 from, mochi::int2 to);
  void DoubleTap(mochi::int2 cell);
  void Settle() { player.WaitForTurn(); }

  static mochi::SessionAssistant& session() { return *mochi::SessionAssistant::main; }
  static engine::Ref<mochi::Slot> slot(int x, int y);
  static engine::Ref<mochi::Chip> chip(int x, int y) { return slot(x, y)->chip(); }
  static int moves_left();
  // What is left of the level's goal with that index.
  static int goal_left(int index = 0);
  // The chips in the level's own symbols, the top row first: "g r b / e *1 -". A blocker is "#", before any chip under
  // it.
  static std::string Picture();

  drive::Driver game;
  drive::AutoPlayer player{game};
};

}  // namespace test
